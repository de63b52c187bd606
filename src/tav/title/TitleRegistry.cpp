/*
 * Maps class names to factories, so that the title can open its state and dialogs by name without
 * building them itself. The two dialogs receive the callback the title pushes along with the name.
 */
#include "tav/title/TitleRegistry.h"

#include "tav/title/AgreementDialog.h"
#include "tav/title/FirstLoginDialog.h"
#include "tav/title/TitleGameState.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

void TitleRegistry::registerStates()
{
    using zokr::ZoStateFactory;
    ZoStateFactory::registerState(TitleGameState::CLASS_NAME, [] { return std::make_shared<TitleGameState>(); });
    // The argument type given here has to match the one the title pushes under that name:
    // AgreementAnswer here, NameAccepted for the name entry.
    ZoStateFactory::registerStateTaking<TitleGameState::AgreementAnswer>(
        TitleGameState::AGREEMENT_DIALOG,
        [](const TitleGameState::AgreementAnswer& answer) { return std::make_shared<AgreementDialog>(answer); });
    ZoStateFactory::registerStateTaking<TitleGameState::NameAccepted>(
        TitleGameState::NAME_ENTRY_DIALOG,
        [](const TitleGameState::NameAccepted& accepted) { return std::make_shared<FirstLoginDialog>(accepted); });
}

} // namespace tav
