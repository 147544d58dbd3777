/*
 * Loads a module with dlopen from a path relative to hsi-cli's own folder, found through
 * /proc/self/exe, and returns the function table from its entry after checking the table's leading
 * size.
 */
#include "cli/Module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "platform/Exception.h"

namespace {

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    // The link gives the program's real path, so modules are found beside it whatever the working
    // folder.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw Exception("Cannot find the folder of hsi-cli: " + error.message());
    return self.parent_path();
}

}  // namespace

const void* LoadModuleFunctions(const char* relativePath, const char* entryName, std::size_t size, const char* what)
{
    const std::string path = (ProgramFolder() / relativePath).lexically_normal().string();
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) throw Exception(std::string("Cannot load ") + what + ": " + ::dlerror());
    // Every table starts with its own size.
    using Entry = const std::size_t* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, entryName));
    const std::size_t* functions = entry ? entry() : nullptr;
    // A missing entry, or a table whose first size_t differs, closes the module before throwing. A
    // matching module stays open, so the returned table remains valid.
    if (!functions || *functions != size) {
        ::dlclose(module);
        throw Exception(std::string("Cannot load ") + what + ": " + path + " is not this version's module");
    }
    return functions;
}
