// Names that hold no regular file, links, and the temporaries a kill leaves.
#include "platform/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "disk_fixture.h"
#include "platform/disk_files.h"
#include "platform/run_time_error.h"
#include "platform/signals.h"

namespace kestro {
namespace {

using FileReplacementTest = DosDiskTest;

// A FIFO, a device, a folder or a socket under a file's name is no file:
// refused at once (a FIFO without a writer would hold open(2) for ever),
// whether read, written, appended to or read as records, and left as it was.
TEST_F(FileReplacementTest, NamesHeldByOtherThanFilesAreRefused) {
  ASSERT_EQ(::mkfifo((root / "FIFO.GED").c_str(), 0666), 0);
  fs::create_symlink("/dev/null", root / "DEVICE.GED");
  fs::create_directory(root / "FOLDER.GED");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (root / "SOCKET.GED").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  fs::create_symlink("LOOP.GED", root / "LOOP.GED");
  fs::create_directory(root / "GED");
  fs::create_symlink("CYCLE", root / "CYCLE");

  struct Case {
    const char* name;
    int code;
  } cases[] = {{"FIFO.GED", kErrorBadFileMode},   {"DEVICE.GED", kErrorBadFileMode},
               {"FOLDER.GED", kErrorBadFileMode}, {"SOCKET.GED", kErrorBadFileMode},
               {"LOOP.GED", kErrorBadFileName},   {"C:\\CYCLE\\X.GED", kErrorBadFileName}};
  for (const Case& c : cases) {
    EXPECT_EQ(CodeOf([&] { InputFile(disk, c.name); }), c.code) << c.name;
    for (auto mode : {OutputFile::Mode::kReplace, OutputFile::Mode::kAppend}) {
      EXPECT_EQ(CodeOf([&] { OutputFile(disk, c.name, mode).Close(); }), c.code) << c.name;
    }
    EXPECT_EQ(CodeOf([&] { RecordFile(disk, c.name, 72); }), c.code) << c.name;
  }
  ::close(sock);
  struct stat status {};
  EXPECT_TRUE(::lstat((root / "FIFO.GED").c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
  EXPECT_TRUE(fs::is_symlink(root / "DEVICE.GED"));

  // The listing shows files and folders only.
  Put("SMITH.GED", "");
  std::vector<std::string> names;
  for (const DosListEntry& entry : disk.List("*.GED").entries) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"FOLDER.GED", "SMITH.GED"}));
  EXPECT_FALSE(disk.Exists("FIFO.GED"));
  EXPECT_FALSE(disk.Exists("DEVICE.GED"));
}

// Writing to a name that is a link replaces the file it leads to; the link
// stays.
TEST_F(FileReplacementTest, ALinkLeadsToTheFileReplaced) {
  fs::create_directory(root / "KEEP");
  Put("KEEP/REAL.TT", "old\r\n");
  fs::create_symlink("KEEP/REAL.TT", root / "LINK.TT");
  OutputFile out(disk, "LINK.TT", OutputFile::Mode::kAppend);
  out.WriteLine("new");
  out.Close();
  EXPECT_TRUE(fs::is_symlink(root / "LINK.TT"));
  EXPECT_EQ(Get("KEEP/REAL.TT"), "old\r\nnew\r\n");
}

// Temporaries of programs that ended (a kill mid-copy) go at the next
// replacement in their folder; those of running programs stay.
TEST_F(FileReplacementTest, LeftTemporariesOfEndedProgramsAreRemoved) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);  // a process id that has ended
  const std::string ended = ".kestro-" + std::to_string(child) + "-1.tmp";
  // What libzip writes beside a temporary it was given to write by path.
  const std::string endedArchive = ended + ".Ab3xYz";
  const std::string running = ".kestro-1-1.tmp";  // init runs
  const std::string own = ".kestro-" + std::to_string(::getpid()) + "-99999.tmp";
  for (const std::string& name :
       {ended, endedArchive, running, own, std::string(".kestro-notes")}) {
    Put(name, "half a copy");
  }
  EXPECT_TRUE(IsReplacementTemporary(ended));
  EXPECT_TRUE(IsReplacementTemporary(endedArchive));
  EXPECT_FALSE(IsReplacementTemporary(".kestro-notes"));
  EXPECT_FALSE(IsReplacementTemporary(".kestro-notes.Ab3xYz"));
  {
    FileReplacement replacement(root / "MSMITH.GED");
    replacement.Commit();
  }
  EXPECT_FALSE(fs::exists(root / ended));
  EXPECT_FALSE(fs::exists(root / endedArchive));
  for (const std::string& name : {running, own, std::string(".kestro-notes")}) {
    EXPECT_TRUE(fs::exists(root / name)) << name;
  }
  EXPECT_TRUE(fs::exists(root / "MSMITH.GED"));
}

// A termination signal that arrived ends a read of the input before it
// starts: a long input is never read to its end first.
TEST_F(FileReplacementTest, ASignalEndsReadingTheInput) {
  Put("IN.GED", "0 HEAD\r\n");
  InstallSignalHandlers();
  InputFile in(disk, "IN.GED");
  std::raise(SIGTERM);
  char buffer[16];
  try {
    in.Read(buffer, sizeof buffer);
    ADD_FAILURE() << "read on after a signal";
  } catch (const SignalReceived& signal) {
    EXPECT_EQ(signal.signal, SIGTERM);
  }
  EXPECT_EQ(PendingSignal(), 0);
  EXPECT_EQ(in.Read(buffer, sizeof buffer), 8u);
}

// A signal that came while the last buffers went out (the input all read)
// still ends the program before the new file takes the name.
TEST_F(FileReplacementTest, ASignalBeforeTheCloseKeepsTheEarlierFile) {
  Put("MSMITH.GED", "the earlier copy");
  InstallSignalHandlers();
  OutputFile out(disk, "MSMITH.GED", OutputFile::Mode::kReplace);
  out.WriteLine("0 HEAD");
  std::raise(SIGTERM);
  try {
    out.Close();
    ADD_FAILURE() << "closed after a signal";
  } catch (const SignalReceived& signal) {
    EXPECT_EQ(signal.signal, SIGTERM);
  }
  EXPECT_EQ(Get("MSMITH.GED"), "the earlier copy");
  for (const auto& entry : fs::directory_iterator(root)) {
    EXPECT_FALSE(IsReplacementTemporary(entry.path().filename())) << entry.path();
  }
}

}  // namespace
}  // namespace kestro
