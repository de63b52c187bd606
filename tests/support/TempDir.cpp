/*
 * Makes a uniquely named folder with mkdtemp and deletes the whole tree on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace strelltest {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "strell-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own buffer.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace strelltest
