#include "link/ClLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <utility>

namespace tx {

std::string ClLibrary::Directory() {
    const char* path = std::getenv("CLSERIALPATH");
    if (path != nullptr && *path != '\0') {
        return path;
    }
    return "/usr/local/lib/cameralink";
}

ClLibrary::ClLibrary(ClLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), lastError_(std::move(other.lastError_)) {}

ClLibrary& ClLibrary::operator=(ClLibrary&& other) noexcept {
    if (this != &other) {
        Unload();
        handle_ = std::exchange(other.handle_, nullptr);
        lastError_ = std::move(other.lastError_);
    }
    return *this;
}

bool ClLibrary::Load(const std::string& name, std::span<const char* const> required) {
    Unload();
    lastError_.clear();

    // RTLD_LOCAL keeps the maker's symbols to the library itself: several generations may be
    // loaded over a run and export the same names.
    handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr && name.find('/') == std::string::npos) {
        dlerror();
        std::string path = Directory() + "/" + name;
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (handle_ == nullptr) {
        const char* error = dlerror();
        lastError_ = error != nullptr ? error : "cannot load " + name;
        // Asked once more, the loader frees the text it kept for this thread: a library loaded
        // on a thread of its own would otherwise leave it behind.
        dlerror();
        return false;
    }

    for (const char* symbol : required) {
        if (Symbol(symbol) == nullptr) {
            lastError_ = name + " lacks the entry point " + symbol;
            Unload();
            return false;
        }
    }
    return true;
}

void ClLibrary::Unload() {
    if (handle_ != nullptr) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

void* ClLibrary::Symbol(const char* symbol) const {
    if (handle_ == nullptr) {
        return nullptr;
    }
    return dlsym(handle_, symbol);
}

}  // namespace tx
