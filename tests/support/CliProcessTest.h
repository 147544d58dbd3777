#pragma once
// What the tests of hsi-cli as a process share: a folder of each test's own,
// removed after it, and hsi-cli run through the shell on a command line of
// words, with what it printed and how it ended. HSI_CLI names the program.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/ShellRun.h"

class CliProcessTest : public ::testing::Test {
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

#ifdef HSI_CLI
    // hsi-cli with `args` as sh reads them, standard input empty.
    shellrun::Outcome Cmd(const std::string& args) const
    {
        const std::filesystem::path out = dir / "stdout", err = dir / "stderr";
        const std::string command = shellrun::Quote(HSI_CLI) + " " + args + " >" + shellrun::Quote(out) + " 2>" +
                                    shellrun::Quote(err) + " </dev/null";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, shellrun::ReadFile(out), shellrun::ReadFile(err)};
    }
#endif
};
