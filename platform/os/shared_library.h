#pragma once

#include <memory>
#include <string>

namespace engine {

// A shared object opened with dlopen when a feature is first used rather than mapped at
// start-up, so a run that never uses the feature never pays for loading and resolving it.
// Never unmapped once opened: the libraries we open keep tables and threads of their own that
// they do not expect to lose, and closing only drops this handle's reference.
class SharedLibrary {
  public:
    // Null with the loader's reason in `error` when the file cannot be opened.
    static std::unique_ptr<SharedLibrary> open(const std::string& name, std::string* error);

    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    ~SharedLibrary();

    // Points `entry` at the library's `symbol`, typed as the function it stands for; false with
    // the missing name in `error` when the library lacks it.
    template <typename Function>
    bool resolve(const char* symbol, Function* entry, std::string* error) const {
        *entry = reinterpret_cast<Function>(address(symbol));
        if (*entry == nullptr && error != nullptr) {
            *error = name_ + " lacks " + symbol;
        }
        return *entry != nullptr;
    }

  private:
    struct Opened {
        void* handle;
    };

  public:
    // Only open() has an Opened to give.
    SharedLibrary(Opened opened, std::string name) : handle_(opened.handle), name_(std::move(name)) {}

  private:
    void* address(const char* symbol) const;

    void* handle_;
    std::string name_;
};

}  // namespace engine
