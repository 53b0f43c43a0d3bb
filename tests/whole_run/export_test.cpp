#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "expected_output.h"
#include "read_only_file.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Export = WholeRun;

const std::string kRxRecord = bytesFromHex(kExampleReceiveRecord);
const std::string kTxRecord = bytesFromHex(kExampleTransmitRecord);
const std::string kTrailerBytes = bytesFromHex(kTrailer);

std::string padded(const std::string& bytes, std::size_t size, char fill = '\xFF') {
  return bytes + std::string(size - bytes.size(), fill);
}

// The example channel's images, the receive image with an older image's tail.
std::map<std::string, std::string> exampleImages() {
  return {{"VexarRx.Bin", kRxRecord + kTrailerBytes + "\x12\x34"},
          {"VexarTx.Bin", kTxRecord + kTrailerBytes},
          {"VexarPL.Bin", "\x2C\x1C"}};
}

// The files that a 2716 export of the example images makes, in the folder
// given ("" or ending in "/").
std::map<std::string, std::string> example2716Files(const std::string& folder) {
  return {{folder + "VexarRx.2716.bin", padded(kRxRecord + kTrailerBytes, 2048)},
          {folder + "VexarTx.2716.bin", padded(kTxRecord + kTrailerBytes, 2048)},
          {folder + "VexarPL.2716.bin", padded("\x2C\x1C", 2048)}};
}

// What export tells of those files on standard output, each under its path.
std::string example2716Lines(const std::string& folder) {
  return folder + "VexarRx.2716.bin: 11 bytes of VexarRx.Bin, padded to 2048\n" + folder +
         "VexarTx.2716.bin: 11 bytes of VexarTx.Bin, padded to 2048\n" + folder +
         "VexarPL.2716.bin: 2 bytes of VexarPL.Bin, padded to 2048\n";
}

// Writes the files, making the folder of a name such as "out/keep".
void writeFiles(const RunDirectory& directory, const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) {
    const std::size_t slash = name.find('/');
    if (slash != std::string::npos && !directory.exists(name.substr(0, slash))) {
      directory.makeSubdirectory(name.substr(0, slash));
    }
    directory.write(name, bytes);
  }
}

struct ExportCase {
  const char* name;
  std::map<std::string, std::string> files;  // before the run
  std::vector<std::string> arguments;
  int status;
  std::map<std::string, std::string> written;  // the files that it makes or replaces
  const char* errorHas;                        // nullptr: nothing on standard error
};

TEST_F(Export, WritesEachImagePaddedToTheChipOrNothingAtAll) {
  const std::map<std::string, std::string> images = exampleImages();
  auto with = [&images](const std::map<std::string, std::string>& more) {
    std::map<std::string, std::string> files = images;
    for (const auto& [name, bytes] : more) files[name] = bytes;
    return files;
  };
  const std::vector<ExportCase> cases = {
      {"binary for a 2716, an older copy replaced",
       with({{"VexarRx.2716.bin", std::string(3000, 'x')}}),
       {"export", "--chip", "2716"},
       0,
       {{"VexarRx.2716.bin", padded(kRxRecord + kTrailerBytes, 2048)},
        {"VexarTx.2716.bin", padded(kTxRecord + kTrailerBytes, 2048)},
        {"VexarPL.2716.bin", padded("\x2C\x1C", 2048)}},
       nullptr},
      {"another fill, into a folder, the chip in lower case, -C after the command",
       with({{"out/keep", ""}}),
       {"export", "--chip", "27c32", "--fill", "a5", "-o", "out", "--format", "bin", "-C", "."},
       0,
       {{"out/VexarRx.27C32.bin", padded(kRxRecord + kTrailerBytes, 4096, '\xA5')},
        {"out/VexarTx.27C32.bin", padded(kTxRecord + kTrailerBytes, 4096, '\xA5')},
        {"out/VexarPL.27C32.bin", padded("\x2C\x1C", 4096, '\xA5')}},
       nullptr},
      {"a transmit image without its trailer",
       with({{"VexarTx.Bin", kTxRecord}}),
       {"export", "--chip", "2716", "--format", "ihex"},
       1,
       {},
       "VexarTx.Bin has no trailer 00 FF FF"},
      {"an image larger than the chip",
       with({{"VexarPL.Bin", std::string(255, '\x2C')},
             {"VexarRx.Bin", std::string(8 * 256, '\0') + kTrailerBytes}}),
       {"export", "--chip", "2716", "--format", "srec"},
       1,
       {},
       "VexarRx.Bin holds 2051 bytes, more than the 2048 of a 2716"},
      {"a missing tone image",
       {{"VexarRx.Bin", kRxRecord + kTrailerBytes}, {"VexarTx.Bin", kTxRecord + kTrailerBytes}},
       {"export", "--chip", "2716"},
       1,
       {},
       "VexarPL.Bin cannot be read: file not found (error 53)"},
      {"no chip", images, {"export"}, 2, {}, "--chip"},
      {"an unknown chip", images, {"export", "--chip", "2817"}, 2, {}, "27C010"},
      {"a fill of one digit", images, {"export", "--chip", "2716", "--fill", "F"}, 2, {}, "fill"},
      {"a fill that is no hex", images, {"export", "--chip", "2716", "--fill", "GG"}, 2, {}, "fill"},
      {"an unknown format", images, {"export", "--chip", "2716", "--format", "hex"}, 2, {}, "hex"},
      // The names alone: neither the number of a name in the list nor another case.
      {"format 0", images, {"export", "--chip", "2716", "--format", "0"}, 2, {}, "unknown format"},
      {"format 1", images, {"export", "--chip", "2716", "--format", "1"}, 2, {}, "unknown format"},
      {"format 2", images, {"export", "--chip", "2716", "--format", "2"}, 2, {}, "unknown format"},
      {"format BIN", images, {"export", "--chip", "2716", "--format", "BIN"}, 2, {}, "unknown format"},
      {"an empty format", images, {"export", "--chip", "2716", "--format", ""}, 2, {}, "--format"},
  };
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    writeFiles(caseDirectory, c.files);
    std::map<std::string, std::string> expected = caseDirectory.snapshot();
    for (const auto& [name, bytes] : c.written) expected[name] = bytes;
    RunOptions options;
    options.arguments = c.arguments;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, c.status));
    EXPECT_EQ(caseDirectory.snapshot(), expected);
    if (c.errorHas == nullptr) {
      EXPECT_EQ(run.errors, "");
    } else {
      EXPECT_NE(run.errors.find(c.errorHas), std::string::npos) << run.errors;
    }
  }
}

// -o names a folder that export makes, with the folders on its way.
TEST_F(Export, MakesTheFolderItWritesInto) {
  struct FolderCase {
    const char* name;
    std::vector<std::string> folders;  // there before the run
    std::string output;                // the folder given to -o, under the run's directory
    std::string written;               // where the files then are, ending in "/"
    bool absolute = false;  // -o gets the directory's path in front (not under Wine)
  };
  // Deeper than a file name is long; Windows takes no path of that length.
  const std::string deep = std::string(60, 'd') + "/" + std::string(60, 'e') + "/" +
                           std::string(60, 'f') + "/" + std::string(60, 'g') + "/" +
                           std::string(60, 'h');
  const std::vector<FolderCase> cases = {
      {"a new folder", {}, "burn", "burn/"},
      {"three new folders", {}, "a/b/c", "a/b/c/"},
      {"the first folder there already", {"a"}, "a/b/c", "a/b/c/"},
      {"every folder there already", {"a", "a/b"}, "a/b", "a/b/"},
      {"a slash at the end", {}, "burn/", "burn/"},
      {"a doubled slash", {}, "a//b", "a//b/"},
      {"an absolute path", {}, "deep/er", "deep/er/", true},
      {"a path longer than a name", {}, deep, deep + "/", true},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Wine reads a path from the root as one on its own drive.
    if (c.absolute && vexarIsWindowsProgram()) continue;
    RunDirectory caseDirectory;
    writeFiles(caseDirectory, exampleImages());
    for (const std::string& folder : c.folders) caseDirectory.makeSubdirectory(folder);
    const std::string prefix = c.absolute ? caseDirectory.path() + "/" : "";
    std::map<std::string, std::string> expected = caseDirectory.snapshot();
    // The snapshot names each entry by its folders, one slash apart.
    std::string folder = c.written;
    for (std::size_t at; (at = folder.find("//")) != std::string::npos;) folder.erase(at, 1);
    for (std::size_t at = folder.find('/'); at != std::string::npos; at = folder.find('/', at + 1)) {
      expected[folder.substr(0, at)] = "<not a file>";
    }
    for (const auto& [name, bytes] : example2716Files(folder)) expected[name] = bytes;
    RunOptions options;
    options.arguments = {"export", "--chip", "2716", "-o", prefix + c.output};

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 0));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, example2716Lines(prefix + c.written));
    EXPECT_EQ(caseDirectory.snapshot(), expected);
  }
}

// A folder that cannot be made is told with its failure, and nothing is
// written. Some cases need a user whom the folders' permissions bind.
TEST_F(Export, FolderThatCannotBeMadeWritesNothing) {
  struct UnmadeCase {
    const char* name;
    std::string output;
    std::string errors;
    bool asUnprivilegedUser;
  };
  const std::vector<UnmadeCase> cases = {
      {"a file in the way",
       "plain",
       "vexar export: plain is not a folder; -o names the folder the copies go into\n"
       "vexar export: nothing written\n",
       false},
      {"a file on the way",
       "plain/burn",
       "vexar export: cannot make the folder plain/burn: plain is not a folder\n"
       "vexar export: nothing written\n",
       false},
      {"a folder that takes no new folder",
       "locked/burn",
       "vexar export: cannot make the folder locked/burn: permission denied (error 75)\n"
       "vexar export: nothing written\n",
       true},
      {"a folder that takes no new file",
       "locked",
       "vexar export: cannot write locked/VexarRx.2716.bin: permission denied (error 75)\n"
       "vexar export: nothing written\n",
       true},
  };
  const std::optional<RunAs> nobody = unprivilegedUser();
  for (const UnmadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    if (c.asUnprivilegedUser && ::geteuid() == 0) {
      if (vexarIsWindowsProgram()) continue;  // Wine's prefix serves no other user
      ASSERT_TRUE(nobody) << "no user nobody to run as";
      options.runAs = nobody;
    }
    RunDirectory caseDirectory;
    writeFiles(caseDirectory, exampleImages());
    caseDirectory.write("plain", "a file");
    caseDirectory.makeSubdirectory("locked");
    caseDirectory.openToEveryone();
    ::chmod(caseDirectory.pathOf("locked").c_str(), 0555);
    const std::map<std::string, std::string> before = caseDirectory.snapshot();
    options.arguments = {"export", "--chip", "2716", "-o", c.output};

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 1));
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(caseDirectory.snapshot(), before);
    EXPECT_EQ(caseDirectory.entries(), (std::vector<std::string>{"VexarPL.Bin", "VexarRx.Bin",
                                                                 "VexarTx.Bin", "locked", "plain"}));
  }
}

// A later file that cannot be written leaves the earlier ones as they were:
// export writes all three or none, and leaves no file of its own behind.
TEST_F(Export, FileThatCannotBeWrittenLeavesEveryFileAsItWas) {
  struct UnwritableCase {
    const char* name;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> files;  // older files, beside the images
    // Makes the file unwritable; the user that the run must then use.
    std::function<std::optional<RunAs>(RunDirectory&)> prepare;
    std::string errors;
    // Wine shows a Windows program a link as its target, and a pipe as an
    // entry it cannot open: Windows has no named pipe in a folder.
    bool onWindows = true;
  };
  const auto folderNamed = [](const char* name) {
    return [name](RunDirectory& folder) -> std::optional<RunAs> {
      folder.makeSubdirectory(name);
      return std::nullopt;
    };
  };
  const auto readOnly = [](const char* name) {
    return [name](RunDirectory& folder) -> std::optional<RunAs> {
      const ReadOnlyFile file = makeReadOnly(folder, name);
      EXPECT_TRUE(file.made) << "cannot make a read-only file: " << file.failure;
      return file.runAs;
    };
  };
  enum class Entry { pipe, link, secondName };
  // A target that is no ordinary file of its own: the new file would not
  // replace it alone, and opening a pipe would wait for its reader.
  const auto notItsOwn = [](const char* name, Entry entry) {
    return [name, entry](RunDirectory& folder) -> std::optional<RunAs> {
      const std::string path = folder.pathOf(name);
      switch (entry) {
        case Entry::pipe: EXPECT_EQ(::mkfifo(path.c_str(), 0666), 0); break;
        case Entry::link:
          folder.write("target", "the link's file");
          folder.makeSymlink(name, "target");
          break;
        case Entry::secondName:
          EXPECT_EQ(::link(path.c_str(), folder.pathOf("other name").c_str()), 0);
          break;
      }
      return std::nullopt;
    };
  };
  const std::vector<UnwritableCase> cases = {
      {"a pipe in the place of the transmit file",
       {"export", "--chip", "2716"},
       {{"VexarRx.2716.bin", "older receive file"}},
       notItsOwn("VexarTx.2716.bin", Entry::pipe),
       "vexar export: VexarTx.2716.bin is not an ordinary file (a pipe or a device); only an "
       "ordinary file is replaced\n"
       "vexar export: nothing written\n",
       false},
      {"a link in the place of the receive file",
       {"export", "--chip", "2716"},
       {},
       notItsOwn("VexarRx.2716.bin", Entry::link),
       "vexar export: VexarRx.2716.bin is a symbolic link; links are refused, as the file "
       "renamed into its place would replace the link, not the file it points to\n"
       "vexar export: nothing written\n",
       false},
      {"a tone file with another name",
       {"export", "--chip", "2716"},
       {{"VexarPL.2716.bin", "older tone file"}},
       notItsOwn("VexarPL.2716.bin", Entry::secondName),
       "vexar export: VexarPL.2716.bin has other names too (hard links); it is refused, as "
       "those names would keep the old bytes\n"
       "vexar export: nothing written\n"},
      {"a folder in the place of the tone file",
       {"export", "--chip", "2716"},
       {{"VexarRx.2716.bin", "older receive file"}},
       folderNamed("VexarPL.2716.bin"),
       "vexar export: VexarPL.2716.bin is a folder; a folder is never replaced\n"
       "vexar export: nothing written\n"},
      {"a folder in the place of the transmit file, in a folder of -o",
       {"export", "--chip", "2716", "--format", "ihex", "-o", "burn"},
       {{"burn/VexarRx.2716.hex", "older receive file"}},
       folderNamed("burn/VexarTx.2716.hex"),
       "vexar export: burn/VexarTx.2716.hex is a folder; a folder is never replaced\n"
       "vexar export: nothing written\n"},
      {"a read-only transmit file",
       {"export", "--chip", "2716", "-o", "burn"},
       {{"burn/VexarRx.2716.bin", "older receive file"},
        {"burn/VexarTx.2716.bin", "older transmit file"}},
       readOnly("burn/VexarTx.2716.bin"),
       "vexar export: cannot write burn/VexarTx.2716.bin: permission denied (error 75)\n"
       "vexar export: nothing written\n"},
      {"a read-only tone file, the others missing",
       {"export", "--chip", "2716", "--format", "srec"},
       {{"VexarPL.2716.srec", "older tone file"}},
       readOnly("VexarPL.2716.srec"),
       "vexar export: cannot write VexarPL.2716.srec: permission denied (error 75)\n"
       "vexar export: nothing written\n"},
  };
  for (const UnwritableCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (vexarIsWindowsProgram() && !c.onWindows) continue;
    RunDirectory caseDirectory;
    writeFiles(caseDirectory, exampleImages());
    writeFiles(caseDirectory, c.files);
    // Writable for the user that a read-only file may need, as the files of
    // a folder of one's own are.
    for (const auto& [name, bytes] : c.files) {
      ::chmod(caseDirectory.pathOf(name).c_str(), 0666);
      const std::size_t slash = name.find('/');
      if (slash != std::string::npos) {
        ::chmod(caseDirectory.pathOf(name.substr(0, slash)).c_str(), 0777);
      }
    }
    RunOptions options;
    options.runAs = c.prepare(caseDirectory);
    if (options.runAs && vexarIsWindowsProgram()) continue;  // Wine's prefix serves no other user
    const std::map<std::string, std::string> before = caseDirectory.snapshot();
    const std::vector<std::string> entries = caseDirectory.entries();
    options.arguments = c.arguments;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 1));
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(caseDirectory.snapshot(), before);
    EXPECT_EQ(caseDirectory.entries(), entries);
  }
}

}  // namespace
}  // namespace vexar
