#include "support/ModelFixture.h"

#include "tav/common/TimeZoneUtil.h"

#include <string>
#include <vector>

namespace strelltest {

ModelFixture::ModelFixture()
{
    rig.start(std::make_shared<ProbeState>("model", std::make_shared<std::vector<std::string>>()));
    // The rig's clock drives the time-zone helpers' wall clock too; the rig outlives the model.
    tav::TimeZoneUtil::setClock(std::shared_ptr<const plat::Clock>(std::shared_ptr<void>(), &rig.clock));
}

} // namespace strelltest
