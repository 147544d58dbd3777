// Files are replaced whole or not at all.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>
#include <cstring>
#include <string>
#include <utility>

#include "io/AtomicFile.h"
#include "platform/Exception.h"

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("atomic-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Only the files named, nothing temporary left beside them.
    std::size_t FilesInDir() { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }

    fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacesOnlyWhenCommitted)
{
    const fs::path target = dir_ / "out.txt";
    WriteFileAtomically(target.string(), "old", 3);
    {
        AtomicFile file(target.string());
        file.Write("new", 3);
        EXPECT_EQ(Read(target), "old");  // not yet
        // destroyed without Commit: abandoned
    }
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(FilesInDir(), 1u);
    AtomicFile file(target.string());
    file.Write("newer", 5);
    file.Commit();
    EXPECT_EQ(Read(target), "newer");
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(AtomicFileTest, LinkIsFollowedNotReplaced)
{
    const fs::path real = dir_ / "real.txt", link = dir_ / "link.txt";
    WriteFileAtomically(real.string(), "a", 1);
    fs::create_symlink(real, link);
    WriteFileAtomically(link.string(), "b", 1);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(real), "b");
}

TEST_F(AtomicFileTest, FailuresSayWhyAndLeaveNothing)
{
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {(dir_ / "no-such-folder" / "x").string(), "No such file or directory"},
        {dir_.string(), "Is a directory"},
        {"/dev/full", "No space left on device"},
        {"", "no name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            WriteFileAtomically(c.path, "data", 4);
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message();
        }
    }
    EXPECT_EQ(FilesInDir(), 0u);
    EXPECT_TRUE(fs::exists("/dev/full") && !fs::is_regular_file("/dev/full"));
}

TEST_F(AtomicFileTest, SizeLimitFailsTheWriteAndKeepsTheEarlierFile)
{
    const fs::path target = dir_ / "big.bin";
    WriteFileAtomically(target.string(), "earlier", 7);
    // In a child, whose ulimit -f is 1 KiB: the write fails, the process lives.
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(4096, 'x');
        try {
            WriteFileAtomically(target.string(), big.data(), big.size());
        } catch (const Exception& e) {
            ::_exit(std::string(e.Message()).find("File too large") != std::string::npos ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(target), "earlier");
    EXPECT_EQ(FilesInDir(), 1u);
}


// A group is committed whole: where one rename fails after others have
// succeeded, the earlier files come back and the new ones go.
TEST_F(AtomicFileTest, GroupIsAllNewOrAllAsItWas)
{
    const char* names[] = {"a", "b", "c", "d"};
    const auto write = [&](const char* content, const char* failing) {
        std::vector<std::unique_ptr<AtomicFile>> files;
        std::vector<AtomicFile*> group;
        for (const char* name : names) {
            files.push_back(std::make_unique<AtomicFile>((dir_ / name).string()));
            files.back()->Write(content, std::strlen(content));
            group.push_back(files.back().get());
        }
        // Made a folder after the files were opened: its rename fails.
        if (failing) fs::create_directories(dir_ / failing / "inside");
        CommitAll(group);
    };
    write("one", nullptr);
    for (const char* name : names) EXPECT_EQ(Read(dir_ / name), "one");
    write("two", nullptr);
    for (const char* name : names) EXPECT_EQ(Read(dir_ / name), "two");

    // "c" fails after "a" and "b" were renamed.
    fs::remove(dir_ / "c");
    try {
        write("three", "c");
        ADD_FAILURE() << "committed";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("\"" + (dir_ / "c").string() + "\""), std::string::npos) << e.Message();
    }
    EXPECT_EQ(Read(dir_ / "a"), "two");
    EXPECT_EQ(Read(dir_ / "b"), "two");
    EXPECT_TRUE(fs::is_directory(dir_ / "c"));
    EXPECT_EQ(Read(dir_ / "d"), "two");
    EXPECT_EQ(FilesInDir(), 4u);  // nothing temporary left

    // Where there was no earlier file, the new one goes again.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    EXPECT_THROW(write("four", "d"), Exception);
    EXPECT_EQ(FilesInDir(), 1u);  // only the folder in the way
}

// Large earlier files are removed beside each other once the group is in
// place: none of them is left, whichever thread removed it.
TEST_F(AtomicFileTest, LargeEarlierFilesAreAllRemoved)
{
    const std::pair<const char*, std::size_t> earlier[] = {{"h", 12u << 20}, {"s", 9u << 20}, {"i", 1}, {"none", 0}};
    for (const auto& [name, size] : earlier)
        if (size) std::ofstream(dir_ / name, std::ios::binary) << std::string(size, 'e');
    std::vector<std::unique_ptr<AtomicFile>> files;
    std::vector<AtomicFile*> group;
    for (const auto& [name, size] : earlier) {
        files.push_back(std::make_unique<AtomicFile>((dir_ / name).string()));
        files.back()->Write(name, std::strlen(name));
        group.push_back(files.back().get());
    }
    CommitAll(group);
    for (const auto& [name, size] : earlier) EXPECT_EQ(Read(dir_ / name), name);
    EXPECT_EQ(FilesInDir(), 4u);  // no earlier file kept aside, nothing temporary
}

}  // namespace
