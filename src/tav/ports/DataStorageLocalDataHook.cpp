/*
 * Sets the flag on the stored local record and saves it at once, or does nothing without a record.
 */
#include "tav/ports/DataStorageLocalDataHook.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"

namespace tav {

void DataStorageLocalDataHook::setBlurFilterOffAndSave()
{
    auto record = DataStorage::getLocalData();
    if (!record)
        return;
    record->blurFilterOff = true;
    DataStorage::saveLocalData();
}

} // namespace tav
