#pragma once
// One Camera Link serial library loaded at run time. A library counts as loaded only when every
// entry point its generation requires is there, also those the tool never calls: a maker's
// library that lacks one is incomplete, and we would rather not talk to the grabber through it.

#include <initializer_list>
#include <span>
#include <string>

namespace tx {

class ClLibrary {
  public:
    ClLibrary() = default;
    ~ClLibrary() { Unload(); }
    ClLibrary(const ClLibrary&) = delete;
    ClLibrary& operator=(const ClLibrary&) = delete;
    // A library loaded on one thread is handed to whoever uses it on another.
    ClLibrary(ClLibrary&& other) noexcept;
    ClLibrary& operator=(ClLibrary&& other) noexcept;

    // Where the Camera Link libraries live: $CLSERIALPATH when set, else /usr/local/lib/cameralink.
    static std::string Directory();

    // A bare file name is looked for by the loader's usual search (LD_LIBRARY_PATH included) and
    // then in Directory(); a name with a '/' is loaded as it is. Any library loaded before is
    // unloaded first. False, with nothing loaded, when the file cannot be loaded or lacks any of
    // `required`.
    bool Load(const std::string& name, std::span<const char* const> required);
    bool Load(const std::string& name, std::initializer_list<const char*> required) {
        return Load(name, std::span<const char* const>(required.begin(), required.size()));
    }
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }

    // The entry point of that name as a function pointer of type Fn; null when not loaded or
    // absent. Load has checked the required ones.
    template <class Fn>
    Fn Entry(const char* symbol) const {
        return reinterpret_cast<Fn>(Symbol(symbol));
    }

    // The dynamic loader's text for the last failed Load; empty after a successful one.
    const std::string& LastError() const { return lastError_; }

  private:
    void* Symbol(const char* symbol) const;

    void* handle_ = nullptr;
    std::string lastError_;
};

}  // namespace tx
