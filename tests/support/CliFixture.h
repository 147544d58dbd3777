#pragma once
// What the tests of hsi-cli as a user runs it share: a folder of its own for
// each test, and hsi-cli run through the shell with its output, its errors
// and its exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/ShellRun.h"

class CliFixture : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("hsi-cli-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // hsi-cli with `args` (words for sh), standard input empty.
    shellrun::Outcome Cmd(const std::string& args) const
    {
        using shellrun::Quote;
        const std::filesystem::path out = dir / "stdout", err = dir / "stderr";
        const std::string command = Quote(HSI_CLI) + " " + args + " >" + Quote(out.string()) + " 2>" +
                                    Quote(err.string()) + " </dev/null";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, shellrun::ReadFile(out), shellrun::ReadFile(err)};
    }
};
