// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Files.h"
#include "common/Error.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace leafsmith;
using leafsmith::test::SmallDisk;
using leafsmith::test::TempFolder;

namespace {

// The message of the Error that action throws, or "" when it throws none.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        // Only Error is caught, so any other exception still escapes MessageOf and fails the test
        // that called it.
        return error.what();
    }
    // Reached only when the action throws nothing, which lets a case that must succeed compare its
    // result with "".
    return "";
}

// The names are sorted because directory_iterator gives no set order. Names starting with a dot
// are listed too, so a leftover temporary file shows up in any comparison with an exact list.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The action and the expected message both take the TempFolder because the paths in a message are
// only known once that folder exists.
struct FailureCase {
    const char* name;
    std::function<void(const TempFolder&)> action;
    std::function<std::string(const TempFolder&)> message;
};

} // namespace

// Each case runs in a fresh folder that holds "file" with "previous" and an empty "folder". After
// the failure the test checks the exact message, that "file" is unchanged, and that nothing new
// was left in the folder.
TEST(FileLayer, FailuresNameTheFileAndTheSystemsReason) {
    // Every message has the form Cannot, a verb, the quoted path or paths, a period, then the
    // system's reason. Opening /dev/full succeeds, so its case expects the write error and not an
    // open error.
    const std::vector<FailureCase> cases = {
        // /dev/full opens and then refuses every byte, as a full disk does.
        {"short write", [](auto&) { WriteWholeFile("/dev/full", "bytes"); },
         [](auto&) { return "Cannot write file \"/dev/full\". No space left on device"; }},
        {"read a folder", [](auto&) { (void)ReadWholeFile("/"); },
         [](auto&) { return "Cannot open file \"/\". Is a directory"; }},
        {"read a missing file", [](auto& d) { (void)ReadWholeFile(d.file("none")); },
         [](auto& d) { return "Cannot open file \"" + d.file("none") + "\". No such file or directory"; }},
        {"write into a missing folder", [](auto& d) { WriteWholeFile(d.file("no/f.htm"), "x"); },
         [](auto& d) {
             return "Cannot create file \"" + d.file("no/f.htm") + "\". No such file or directory";
         }},
        {"atomic write over a folder", [](auto& d) { WriteFileAtomically(d.file("folder"), "x"); },
         [](auto& d) { return "Cannot create file \"" + d.file("folder") + "\". Is a directory"; }},
        {"copy a missing file", [](auto& d) { CopyFileOrThrow(d.file("none"), d.file("b")); },
         [](auto& d) {
             // A failed copy names both its source and its target, in that order, and is reported
             // as a copy even when it is the open of the source that fails.
             return "Cannot copy \"" + d.file("none") + "\" to \"" + d.file("b") +
                    "\". No such file or directory";
         }},
        {"copy a folder", [](auto& d) { CopyFileOrThrow(d.file("folder"), d.file("b")); },
         [](auto& d) {
             return "Cannot copy \"" + d.file("folder") + "\" to \"" + d.file("b") + "\". Is a directory";
         }},
        {"copy into a missing folder", [](auto& d) { CopyFileOrThrow(d.file("file"), d.file("no/b")); },
         [](auto& d) {
             return "Cannot copy \"" + d.file("file") + "\" to \"" + d.file("no/b") +
                    "\". No such file or directory";
         }},
        {"move a missing file", [](auto& d) { MoveFileOrThrow(d.file("none"), d.file("b")); },
         [](auto& d) {
             return "Cannot move \"" + d.file("none") + "\" to \"" + d.file("b") +
                    "\". No such file or directory";
         }},
        {"folder below a file", [](auto& d) { CreateFoldersOrThrow(d.file("file/sub/sub")); },
         [](auto& d) { return "Cannot create folder \"" + d.file("file/sub/sub") + "\". Not a directory"; }},
        {"folder where a file is", [](auto& d) { CreateFoldersOrThrow(d.file("file")); },
         [](auto& d) { return "Cannot create folder \"" + d.file("file") + "\". File exists"; }},
        {"folder with no name", [](auto&) { CreateFoldersOrThrow(""); },
         [](auto&) { return "Cannot create folder \"\". No such file or directory"; }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new TempFolder for each case, so a file that one case leaves behind cannot change the
        // result of the next case.
        TempFolder dir;
        WriteWholeFile(dir.file("file"), "previous");
        CreateFoldersOrThrow(dir.file("folder"));
        // The lambda passes the same dir that the expected message is built from, so the two paths
        // match exactly.
        EXPECT_EQ(MessageOf([&] { c.action(dir); }), c.message(dir));
        EXPECT_EQ(ReadWholeFile(dir.file("file")), "previous");
        // Exactly these two names: a temporary file left by a failed atomic write, or a partial
        // target left by a copy, would appear here.
        EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"file", "folder"})) << "a file left behind";
    }
}

// An atomic write over an existing file and copies onto new and existing targets must leave no
// temporary ".~new" file next to the results.
TEST(FileLayer, ReplacingWritesLeaveNoTemporaryFile) {
    TempFolder dir;
    WriteWholeFile(dir.file("page.htm"), "previous");
    WriteFileAtomically(dir.file("page.htm"), "new page");
    CopyFileOrThrow(dir.file("page.htm"), dir.file("copy.htm"));
    CopyFileOrThrow(dir.file("copy.htm"), dir.file("copy.htm")); // a copy onto itself keeps the bytes
    EXPECT_EQ(ReadWholeFile(dir.file("page.htm")), "new page");
    EXPECT_EQ(ReadWholeFile(dir.file("copy.htm")), "new page");
    // Only the two real names: any temporary file used along the way was renamed or removed.
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"copy.htm", "page.htm"}));
}

TEST(FileLayer, TemporaryFileNeverFollowsALinkLeftInItsPlace) {
    // A link where the temporary file goes must not turn the write into one through the link.
    TempFolder dir;
    TempFolder outside;
    WriteWholeFile(outside.file("victim"), "untouched");
    WriteWholeFile(dir.file("source"), "copied");
    for (const std::string target : {"page.htm", "picture.png"}) {
        // The link is placed at the target's name plus ".~new", the temporary name that the
        // replacing writes use. If a write opened the temporary file through the link, it would
        // change "victim" in the other folder.
        ASSERT_EQ(::symlink(outside.file("victim").c_str(), dir.file(target + ".~new").c_str()), 0);
        // page.htm tests WriteFileAtomically and picture.png tests CopyFileOrThrow, each against
        // its own planted link.
        if (target == "page.htm")
            WriteFileAtomically(dir.file(target), "written");
        else
            CopyFileOrThrow(dir.file("source"), dir.file(target));
        EXPECT_EQ(ReadWholeFile(outside.file("victim")), "untouched") << target;
    }
    EXPECT_EQ(ReadWholeFile(dir.file("page.htm")), "written");
    EXPECT_EQ(ReadWholeFile(dir.file("picture.png")), "copied");
    // The planted links are gone as well, so each write replaced or removed the entry at the
    // temporary name instead of writing through it.
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"page.htm", "picture.png", "source"}));
}

TEST(FileLayer, CreateFoldersMakesTheParentsAndAcceptsAnExistingFolder) {
    TempFolder dir;
    // "a/b/c" is given twice to check that an existing folder is accepted. The other paths add a
    // trailing slash, a doubled slash, and a ".." step.
    for (const std::string path : {"a/b/c", "a/b/c", "a/b/", "a//d/", "a/b/c/../e"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(MessageOf([&] { CreateFoldersOrThrow(dir.file(path)); }), "");
        EXPECT_TRUE(FolderExists(dir.file(path)));
    }
    // "a//d/" yields d directly under a. "a/b/c/../e" yields e under a/b, because the ".." step
    // passes through the existing c.
    EXPECT_EQ(Listing(dir.file("a")), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(Listing(dir.file("a/b")), (std::vector<std::string>{"c", "e"}));
}

namespace {

// A listening Unix socket at path, closed with the object.
class SocketFile {
public:
    // The socket is made in the initializer. bind is tried only when the socket call returned a
    // valid descriptor.
    explicit SocketFile(const std::string& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // At most sizeof sun_path - 1 bytes are copied into the zeroed address, so the last byte
        // stays zero and ends the path.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // m_bound is false when either the socket or the bind failed. The test asserts it before
        // relying on the socket file existing.
        m_bound = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~SocketFile() { ::close(m_fd); }
    // Copying is deleted because two copies would each close the same descriptor.
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;
    [[nodiscard]] bool bound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

} // namespace

// Nothing but a regular file is read, and nothing that is not one can make a read or copy wait: a FIFO
// without a writer would block an ordinary open for ever, /dev/zero would never end.
TEST(FileLayer, OnlyRegularFilesAreReadOrCopied) {
    TempFolder dir;
    // The file is exactly ten bytes, so a limit of 10 accepts it and a limit of 9 refuses it: the
    // limit is the largest size still read.
    WriteWholeFile(dir.file("file"), "0123456789");
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(dir.file("fifo").c_str(), dir.file("link-to-fifo").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("file").c_str(), dir.file("link-to-file").c_str()), 0);
    CreateFolders(dir.file("folder"));
    const SocketFile socket(dir.file("socket"));
    ASSERT_TRUE(socket.bound());
    // kAnySize stands for no size limit. The links check that a link is followed and judged by
    // what it points to: link-to-fifo is refused as a named pipe.
    const struct {
        std::string path;
        std::uint64_t limit;
        const char* reason; // "" when the file is read
    } cases[] = {
        {dir.file("file"), kAnySize, ""},
        {dir.file("link-to-file"), kAnySize, ""},
        {dir.file("file"), 10, ""},
        {dir.file("file"), 9, "File too large: more than 9 bytes"},
        {dir.file("missing"), kAnySize, "No such file or directory"},
        {dir.file("folder"), kAnySize, "Is a directory"},
        {dir.file("fifo"), kAnySize, "Is a named pipe, not a file"},
        {dir.file("link-to-fifo"), kAnySize, "Is a named pipe, not a file"},
        {dir.file("socket"), kAnySize, "Is a socket, not a file"},
        {"/dev/zero", kAnySize, "Is a device, not a file"},
        {"/dev/null", 1 << 20, "Is a device, not a file"},
        {"", kAnySize, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
        // reason starts as "stale" so the test can see that OpenRegularFile overwrites it, with ""
        // when the file is accepted.
        std::string reason = "stale";
        const ReadDescriptor file = OpenRegularFile(c.path, reason, c.limit);
        EXPECT_EQ(reason, c.reason);
        // The returned descriptor tests true exactly when no reason was given.
        EXPECT_EQ(static_cast<bool>(file), reason.empty());
        const std::string read = "Cannot open file \"" + c.path + "\". " + c.reason;
        // ReadWholeFile refuses the same files for the same reasons, with the message Cannot open
        // file, the quoted path, and the reason.
        EXPECT_EQ(MessageOf([&] { (void)ReadWholeFile(c.path, c.limit); }), *c.reason ? read : "");
        // CopyFileOrThrow takes no limit, so the copy is checked only for the cases without one.
        if (c.limit != kAnySize)
            continue;
        const std::string copy =
            "Cannot copy \"" + c.path + "\" to \"" + dir.file("copy") + "\". " + c.reason;
        EXPECT_EQ(MessageOf([&] { CopyFileOrThrow(c.path, dir.file("copy")); }), *c.reason ? copy : "");
        // A refused copy must create no target at all. The target is removed afterwards so the
        // next case starts without it.
        EXPECT_EQ(FileExists(dir.file("copy")), !*c.reason);
        RemoveFile(dir.file("copy"));
    }
}

TEST(FileLayer, LimitsAreWrittenInTheirLargestWholeUnit) {
    TempFolder dir;
    // The file is 2 MiB, larger than every limit below, so each case is refused and only the
    // wording of its limit is compared.
    WriteWholeFile(dir.file("big"), std::string(2 << 20, 'x'));
    const struct {
        std::uint64_t limit;
        const char* text;
    } cases[] = {
        {1 << 20, "1 MiB"}, {3 << 10, "3 KiB"}, {1000, "1000 bytes"}, {(1 << 20) + 1024, "1025 KiB"}};
    for (const auto& c : cases) {
        std::string reason;
        (void)OpenRegularFile(dir.file("big"), reason, c.limit);
        EXPECT_EQ(reason, std::string("File too large: more than ") + c.text);
    }
}

TEST(FileLayer, FullDiskLeavesThePreviousFileAndNoTemporaryFile) {
    // One MiB of data is used as the payload that the disk refuses, and "small" as one that still
    // fits.
    const std::string big(1 << 20, 'x');
    TempFolder elsewhere;
    WriteWholeFile(elsewhere.file("big.png"), big);
    WriteWholeFile(elsewhere.file("small.png"), "small");
    struct DiskCase {
        const char* name;
        std::function<void(const SmallDisk&)> action;
        std::function<std::string(const SmallDisk&)> message;
    };
    const std::vector<DiskCase> diskCases = {
        {"atomic write", [&](auto& d) { WriteFileAtomically(d.file("page.htm"), big); },
         [](auto& d) { return "Cannot write file \"" + d.file("page.htm") + "\". No space left on device"; }},
        {"whole write", [&](auto& d) { WriteWholeFile(d.file("other.htm"), big); },
         [](auto& d) {
             return "Cannot write file \"" + d.file("other.htm") + "\". No space left on device";
         }},
        {"copy", [&](auto& d) { CopyFileOrThrow(elsewhere.file("big.png"), d.file("page.htm")); },
         [&](auto& d) {
             return "Cannot copy \"" + elsewhere.file("big.png") + "\" to \"" + d.file("page.htm") +
                    "\". No space left on device";
         }},
        {"move", [&](auto& d) { MoveFileOrThrow(elsewhere.file("big.png"), d.file("page.htm")); },
         [&](auto& d) {
             return "Cannot move \"" + elsewhere.file("big.png") + "\" to \"" + d.file("page.htm") +
                    "\". No space left on device";
         }},
    };
    for (const DiskCase& c : diskCases) {
        SCOPED_TRACE(c.name);
        // A new SmallDisk for each case, so the partial or leftover data of one case cannot fill
        // the disk for the next.
        SmallDisk disk;
        if (!disk.mounted())
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.reason()
                         << "); run as root to test a full disk";
        // The existing page.htm must survive every failed replacement with its old content.
        WriteWholeFile(disk.file("page.htm"), "previous");
        EXPECT_EQ(MessageOf([&] { c.action(disk); }), c.message(disk));
        EXPECT_EQ(ReadWholeFile(disk.file("page.htm")), "previous");
        // A move that fails while crossing file systems must keep its source file.
        EXPECT_TRUE(FileExists(elsewhere.file("big.png"))) << "a failed move lost its source";
        const std::vector<std::string> listing = Listing(disk.path());
        // Only the plain whole write may leave its own partial file, other.htm. The atomic write,
        // the copy and the move must leave nothing beside page.htm.
        EXPECT_TRUE(listing == std::vector<std::string>{"page.htm"} ||
                    listing == (std::vector<std::string>{"other.htm", "page.htm"}))
            << "left on the disk: " << ::testing::PrintToString(listing);
        RemoveFile(disk.file("other.htm")); // the partial file of the plain write
        // Moving onto another file system copies; what fits still arrives.
        MoveFileOrThrow(elsewhere.file("small.png"), disk.file("small.png"));
        EXPECT_EQ(ReadWholeFile(disk.file("small.png")), "small");
        EXPECT_FALSE(FileExists(elsewhere.file("small.png")));
        // The move above took small.png away, so it is written again for the next case.
        WriteWholeFile(elsewhere.file("small.png"), "small");
    }
}
