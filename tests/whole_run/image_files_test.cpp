/*
 * Puts obstacles in the way of the files that vexar opens and writes, and checks the exit status,
 * the error report and what the files hold when the run stops. The obstacles range from read-only
 * files, directories and missing names to limits on file size, descriptors and disk room. Together
 * the expected results show the order of work: the receive, transmit and tone images are opened,
 * then the plan, and the receive image is appended to before the transmit image. Two tests about
 * letter case in file names end in success instead.
 */
#include <map>
#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "read_only_file.h"
#include "small_file_system.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using ImageFiles = WholeRun;
using Names = std::vector<std::string>;

// receiveImage is hex text as hexOf gives it, not raw bytes. It holds what reached the receive
// image before the transmit append failed: the record without a trailer for one channel, the
// trailer alone for none.
struct ReadOnlyCase {
  const char* name;
  std::vector<std::string> channelLines;
  std::string output;
  std::string receiveImage;
};

// The image opens for reading only; its first append stops the run.
TEST_F(ImageFiles, ReadOnlyTransmitImageStopsWithError75AtItsFirstAppend) {
  const std::vector<ReadOnlyCase> cases = {
      {"one channel: at the transmit record",
       {channelLine(kExampleChannel)},
       exampleChannelRows() + errorReport(75, ErrorPlace::appendToReadOnlyImage),
       std::string(kExampleReceiveRecord)},
      {"no channel: at the trailer",
       {},
       errorReport(75, ErrorPlace::appendToReadOnlyImage),
       std::string(kTrailer)},
  };
  for (const ReadOnlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", planText(c.channelLines));
    caseDirectory.write("VexarTx.Bin", "transmit image of an earlier run");
    const ReadOnlyFile readOnly = makeReadOnly(caseDirectory, "VexarTx.Bin");
    // An ASSERT, because with a writable file the run would not stop at the append and the checks
    // below would mean nothing.
    ASSERT_TRUE(readOnly.made) << "cannot make a read-only file: " << readOnly.failure;
    RunOptions options;
    options.runAs = readOnly.runAs;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 75));
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(hexOf(caseDirectory.read("VexarRx.Bin")), c.receiveImage);
    EXPECT_EQ(caseDirectory.read("VexarTx.Bin"), "transmit image of an earlier run");
    // The tone image was created when the images were opened, before the first append, and nothing
    // was written to it.
    EXPECT_EQ(caseDirectory.read("VexarPL.Bin"), "");
  }
}

// name is both the trace text and the name of the directory to make. entriesAfter tells how far
// the opening got: with VexarTx.Bin blocked the receive image exists but no tone image, and with
// the plan blocked all three images exist.
struct DirectoryCase {
  const char* name;
  ErrorPlace place;
  Names entriesAfter;  // the directory itself among them
};

TEST_F(ImageFiles, DirectoryInPlaceOfAFileStopsWithError75AtItsOpening) {
  const std::vector<DirectoryCase> cases = {
      {"VexarRx.Bin", ErrorPlace::openImageFile, {"Vexar.Chn", "VexarRx.Bin"}},
      {"VexarTx.Bin", ErrorPlace::openImageFile, {"Vexar.Chn", "VexarRx.Bin", "VexarTx.Bin"}},
      {"VexarPL.Bin",
       ErrorPlace::openImageFile,
       {"Vexar.Chn", "VexarPL.Bin", "VexarRx.Bin", "VexarTx.Bin"}},
      {"Vexar.Chn",
       ErrorPlace::openChannelPlan,
       {"Vexar.Chn", "VexarPL.Bin", "VexarRx.Bin", "VexarTx.Bin"}},
  };
  for (const DirectoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.makeSubdirectory(c.name);
    // In the Vexar.Chn case the directory stands where the plan would be, so no plan is written.
    if (!caseDirectory.exists("Vexar.Chn")) {
      caseDirectory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
    }

    const ProcessResult run = runVexarIn(caseDirectory);

    EXPECT_TRUE(endedWithStatus(run, 75));
    EXPECT_EQ(run.output, errorReport(75, c.place));
    EXPECT_EQ(caseDirectory.entries(), c.entriesAfter);
  }
}

// Opening does not shorten an image: the transmit image keeps its earlier text, while the two that
// were absent are created empty.
TEST_F(ImageFiles, MissingPlanStopsWithError53AfterTheImagesAreOpened) {
  directory.write("VexarTx.Bin", "transmit image of an earlier run");

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 53));
  EXPECT_EQ(run.output, errorReport(53, ErrorPlace::openChannelPlan));
  EXPECT_EQ(directory.read("VexarRx.Bin"), "");
  EXPECT_EQ(directory.read("VexarTx.Bin"), "transmit image of an earlier run");
  EXPECT_EQ(directory.read("VexarPL.Bin"), "");
}

TEST_F(ImageFiles, NamesInOtherLetterCaseAreTheSameFiles) {
  directory.write("vexar.chn", planText({channelLine(kExampleChannel)}));
  // Twenty bytes are more than the 11 of the new receive image, and this run has no --fresh, so
  // the last 9 are not cut off.
  directory.write("VEXARRX.BIN", std::string(20, 'x'));

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  // The files found keep their old spelling and no second file appears beside them. The two images
  // without a file get the program's own spelling.
  EXPECT_EQ(directory.entries(), (Names{"VEXARRX.BIN", "VexarPL.Bin", "VexarTx.Bin", "vexar.chn"}));
  // The old file's bytes 12 to 20 stay behind the trailer.
  EXPECT_EQ(hexOf(directory.read("VEXARRX.BIN")),
            exampleReceiveImage() + " 78 78 78 78 78 78 78 78 78");
}

// Both spellings exist here for the plan and for the transmit image. Taking the wrong plan would
// give the run text that is no plan, and taking the wrong image would overwrite its text.
TEST_F(ImageFiles, ExactSpellingIsPreferredOverOtherLetterCase) {
  writePlan(planText({channelLine(kExampleChannel)}));
  directory.write("vexar.chn", "not a plan");
  directory.write("VEXARTX.BIN", "other");
  directory.write("VexarTx.Bin", "");

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(hexOf(directory.read("VexarTx.Bin")), exampleTransmitImage());
  EXPECT_EQ(directory.read("VEXARTX.BIN"), "other");
}

TEST_F(ImageFiles, FullDeviceStopsWithError61AtTheFirstAppend) {
  // On Linux /dev/full can be opened but refuses writes with the error of a full disk. In the
  // place of the tone image it stops the run only after the receive and transmit images are
  // complete, so those two can be compared whole.
  directory.makeSymlink("VexarPL.Bin", "/dev/full");
  writePlan(planText({channelLine(kExampleChannel)}));

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 61));
  EXPECT_EQ(run.output, exampleChannelRows() + errorReport(61, ErrorPlace::appendToImage));
  EXPECT_EQ(hexOf(directory.read("VexarRx.Bin")), exampleReceiveImage());
  EXPECT_EQ(hexOf(directory.read("VexarTx.Bin")), exampleTransmitImage());
}

// limit is in bytes and holds for a single file, not for the images together. receiveImage is hex
// text, and an empty one means that the file was created but no byte got in.
struct FileSizeLimitCase {
  const char* name;
  rlim_t limit;
  std::vector<std::string> channelLines;
  std::string output;
  std::string receiveImage;
};

// vexar ignores SIGXFSZ, so a write past the limit is a full disk, not the
// end of the process.
TEST_F(ImageFiles, WritePastTheFileSizeLimitStopsWithError61) {
  if (vexarIsWindowsProgram()) {
    GTEST_SKIP() << "Windows has no file size limit; under Wine the limit's signal ends the "
                    "program, and the refused write is a general failure (57), not a full disk";
  }
  // The limit of 4 lets four bytes of the record in and leaves no room for the fifth, so that
  // write fails outright and is reported as appendToImage. The limit of 2 falls inside the write
  // of the trailer: two bytes go in, fewer than asked for, and the report is shortWrite. In the
  // first two rows the screen output ends at 60, 156 and 58, because the receive record is stored
  // before more is shown.
  const std::vector<FileSizeLimitCase> cases = {
      {"no byte may be written",
       0,
       {channelLine(kExampleChannel)},
       screenRow({" 1 ", " 146.52 ", " 147.12 ", " .0125 "}) +
           screenRow({" 60 ", " 156 ", " 58 "}) + errorReport(61, ErrorPlace::appendToImage),
       ""},
      {"the fifth record byte",
       4,
       {channelLine(kExampleChannel)},
       screenRow({" 1 ", " 146.52 ", " 147.12 ", " .0125 "}) +
           screenRow({" 60 ", " 156 ", " 58 "}) + errorReport(61, ErrorPlace::appendToImage),
       "0A 03 0C 09"},
      {"the trailer is written in part", 2, {}, errorReport(61, ErrorPlace::shortWrite), "00 FF"},
  };
  for (const FileSizeLimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", planText(c.channelLines));
    RunOptions options;
    // The limit is handed to the run alone. The plan is on the disk by then and the run only reads
    // it.
    options.fileSizeLimit = c.limit;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 61));
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(hexOf(caseDirectory.read("VexarRx.Bin")), c.receiveImage);
  }
}

// With room for standard input, output, error and one file, the receive
// image opens and the transmit image finds no descriptor left.
TEST_F(ImageFiles, TooManyOpenFilesStopsWithError67) {
  // More than one word in the command means that vexar is started through another program.
  if (vexarCommand().size() > 1) {
    GTEST_SKIP() << "an emulator needs descriptors of its own, so the limit would stop it first";
  }
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer runtime of this build needs descriptors of its own";
#endif
  writePlan(planText({channelLine(kExampleChannel)}));
  RunOptions options;
  // Descriptors 0, 1 and 2 are the standard streams and 3 goes to VexarRx.Bin. The next would be
  // number 4, and a limit of 4 allows numbers up to 3 only.
  options.openFileLimit = 4;

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, 67));
  EXPECT_EQ(run.output, errorReport(67, ErrorPlace::openImageFile));
  EXPECT_EQ(directory.entries(), (Names{"Vexar.Chn", "VexarRx.Bin"}));
}

// room gives the number of new files that fit, then the bytes. With 1 the receive image is created
// and the transmit image refused; with 3 the images are all created and the bytes run out instead.
struct SmallFileSystemCase {
  const char* name;
  FileSystemRoom room;
  std::vector<std::string> arguments;
  // When set, the images exist before the run and can be opened though no new file fits, so the
  // failure moves on to the first copy.
  bool imagesBefore;
  int status;
  std::string output;
  std::map<std::string, std::string> filesAfter;  // without the plan
};

// Linux reports a folder that takes no new file as it reports a full disk,
// but only a write that the disk cannot take is the full disk (61); a new
// image or copy that finds no room is a failure of its own (75).
TEST_F(ImageFiles, FullFolderStopsWithError75AndFullDiskWithError61) {
  if (vexarIsWindowsProgram()) {
    GTEST_SKIP() << "a Windows program's files are opened by the wineserver, which may run "
                    "outside the run's mount namespace and then sees the folder under the small "
                    "file system";
  }
  const std::string plan = planText({channelLine(kExampleChannel)});
  const std::map<std::string, std::string> earlierImages = {
      {"VexarPL.Bin", "PL"}, {"VexarRx.Bin", "RX"}, {"VexarTx.Bin", "TX"}};
  const std::vector<SmallFileSystemCase> cases = {
      {"the transmit image finds the folder full",
       {1, 1 << 20},
       {},
       false,
       75,
       errorReport(75, ErrorPlace::createImageFile),
       {{"VexarRx.Bin", ""}}},
      {"the first copy of an atomic run finds the folder full",
       {0, 1 << 20},
       {"--atomic"},
       true,
       75,
       errorReport(75, ErrorPlace::createImageCopy),
       earlierImages},
      // One page, which the plan fills.
      {"the first byte finds the disk full",
       {3, 4096},
       {},
       false,
       61,
       screenRow({" 1 ", " 146.52 ", " 147.12 ", " .0125 "}) +
           screenRow({" 60 ", " 156 ", " 58 "}) + errorReport(61, ErrorPlace::appendToImage),
       {{"VexarPL.Bin", ""}, {"VexarRx.Bin", ""}, {"VexarTx.Bin", ""}}},
  };
  for (const SmallFileSystemCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", plan);
    if (c.imagesBefore) {
      for (const auto& [name, bytes] : earlierImages) caseDirectory.write(name, bytes);
    }
    RunOptions options;
    options.arguments = c.arguments;

    const SmallFileSystemRun small = runVexarOnSmallFileSystem(caseDirectory, c.room, options);

    // The skip returns from the whole test, so the cases after this one are not tried either. It
    // has to come before the comparisons, which need a run that took place.
    if (!small.made) GTEST_SKIP() << "no small file system can be made here: " << small.failure;
    EXPECT_TRUE(endedWithStatus(small.run, c.status));
    EXPECT_EQ(small.run.output, c.output);
    // The whole map of names and contents is compared, so a stray copy fails the case just as a
    // changed image does.
    std::map<std::string, std::string> expected = c.filesAfter;
    expected["Vexar.Chn"] = plan;
    EXPECT_EQ(caseDirectory.snapshot(), expected);
  }
}

}  // namespace
}  // namespace vexar
