// The program's named stores and its directories: data (stores) under the XDG data directory,
// downloaded files under the XDG cache directory. Opening a store reads its file once per run;
// later opens of the same name give the same store.
#pragma once

#include "platform/process/ProcessReset.h"
#include "platform/store/NamedStore.h"
#include "platform/store/StoreBackend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace plat {

class FileStoreBackend;
struct StoreFaults;

class Stores {
public:
    static constexpr const char* APPLICATION_DIRECTORY = "strellvane";

    // Null when the store cannot be opened (a bad name, an unreachable file). A file that fails
    // its check is kept aside under another name and the previous generation is read instead;
    // when no generation passes, the store opens empty with the origin Damaged.
    static std::shared_ptr<NamedStore> open(const std::string& name);
    static std::filesystem::path dataDirectory();
    static std::filesystem::path cacheDirectory();
    // Store names are plain file names: letters, digits, "_", "-" and ".", not starting with ".".
    static bool isValidName(const std::string& name);

    // Points both directories at a test's own folders, forgets every opened store and clears
    // the faults.
    static void resetForTests(const std::filesystem::path& dataDirectory, const std::filesystem::path& cacheDirectory);
    // The same with folders of this process's own under the temporary folder.
    static void resetForTests();
    static inline const ProcessReset processReset{&resetForTests};
    // Forgets the opened stores as a new run would, keeping the directories.
    static void forgetOpenedForTests();
    static StoreFaults& faultsForTests();
    static FileStoreBackend& backendForTests();

private:
    static std::shared_ptr<NamedStore> read(const std::string& name, const StoreBackend::Loaded& loaded);
    static std::shared_ptr<NamedStore> repaired(std::shared_ptr<NamedStore> store);
};

} // namespace plat
