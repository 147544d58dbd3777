#pragma once
// What the tests of hsi-cli as a process share: a folder of each test's own,
// removed after it, and hsi-cli run through the shell on a command line of
// words, with what it printed and how it ended. HSI_CLI names the program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/ScratchFolder.h"
#include "tests/support/ShellRun.h"

class CliProcessTest : public ::testing::Test {
    // Made for each test, as the fixture is: a parameterized test's name
    // holds a '/', so the folder is not named after it.
    ScratchFolder scratch_{"hsi-cli-test"};

protected:
    const std::filesystem::path dir = scratch_.Path();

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
