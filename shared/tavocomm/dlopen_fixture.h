// Loading of the shared library for the load tests: the library opened once
// for the whole test program, its symbols by name, a fixture that opens and
// closes it around each test, and one that puts back whatever of the
// library's state a test changes.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dlopen_test {

inline void* library() {
    static void* handle = dlopen(KEB32TAVOCOMM_PATH, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

// The named symbol of the library, null (and a failed expectation) when the
// library cannot be opened.
template <typename T>
T symbol(const char* name) {
    void* lib = library();
    EXPECT_NE(lib, nullptr) << dlerror();
    return lib != nullptr ? reinterpret_cast<T>(dlsym(lib, name)) : nullptr;
}

// Opens the library for each test and closes it after; sym() expects the
// symbol to be there.
class ExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        lib = dlopen(KEB32TAVOCOMM_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
    }
    void TearDown() override {
        if (lib) dlclose(lib);
    }
    template <typename T>
    T sym(const char* name) {
        void* p = dlsym(lib, name);
        EXPECT_NE(p, nullptr) << name;
        return reinterpret_cast<T>(p);
    }
    void* lib = nullptr;
};

// The library stays loaded for the whole test program, so its globals live
// from one test to the next. A test changes them through this fixture, which
// puts each back after the test, with the current folder and the
// environment; dir() is a fresh folder, removed after the test.
class LibraryStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code ec;
        before_ = std::filesystem::current_path(ec);
        std::string tmpl = (std::filesystem::temp_directory_path() / "keb32-dlopen-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
    }
    void TearDown() override {
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
        undo_.clear();
        std::error_code ec;
        std::filesystem::current_path(before_, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    const std::filesystem::path& dir() const { return dir_; }

    // Runs `restore` after the test.
    void undo(std::function<void()> restore) { undo_.push_back(std::move(restore)); }

    // Sets the library's text `name` through its accessors name_Set and
    // name_Get.
    void setText(const std::string& name, const std::string& value) {
        const auto get = symbol<const char* (*)()>((name + "_Get").c_str());
        const auto set = symbol<void (*)(const char*)>((name + "_Set").c_str());
        ASSERT_TRUE(get && set) << name;
        undo([set, old = std::string(get())] { set(old.c_str()); });
        set(value.c_str());
    }

    // Keeps the library's record `name` (accessors name_Get and name_Set).
    template <typename Record>
    void keepRecord(const std::string& name) {
        const auto get = symbol<void (*)(Record*)>((name + "_Get").c_str());
        const auto set = symbol<void (*)(const Record*)>((name + "_Set").c_str());
        ASSERT_TRUE(get && set) << name;
        auto old = std::make_shared<Record>();
        get(old.get());
        undo([set, old] { set(old.get()); });
    }

    // Keeps entry `index` of the library's text table `name`.
    void keepTableText(const std::string& name, int index) {
        const auto get = symbol<const char* (*)(std::int32_t)>((name + "_Get").c_str());
        const auto set = symbol<void (*)(std::int32_t, const char*)>((name + "_Set").c_str());
        ASSERT_TRUE(get && set) << name;
        undo([set, index, old = std::string(get(index))] { set(index, old.c_str()); });
    }

    // Keeps the bytes of one of the library's data symbols.
    template <typename T>
    void keepData(T* data) {
        ASSERT_NE(data, nullptr);
        auto old = std::make_shared<std::vector<char>>(reinterpret_cast<const char*>(data),
                                                       reinterpret_cast<const char*>(data) + sizeof(T));
        undo([data, old] { std::memcpy(static_cast<void*>(data), old->data(), old->size()); });
    }

    // Sets an environment variable.
    void setEnv(const char* name, const std::string& value) {
        const char* old = ::getenv(name);
        undo([name = std::string(name), old = old ? std::optional<std::string>(old) : std::nullopt] {
            if (old)
                ::setenv(name.c_str(), old->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        });
        ::setenv(name, value.c_str(), 1);
    }

private:
    std::filesystem::path before_;
    std::filesystem::path dir_;
    std::vector<std::function<void()>> undo_;
};

}  // namespace dlopen_test
