// import over any list, a CHIRP export or the plan's own CSV with its
// "#header: " lines or without: it never crashes; a list read in pieces of
// any size gives what the list held whole gives; its report shows no byte
// that a terminal takes as a control; a plan it gives (also with
// --skip-refused) runs to its end, has a header of printable text where the
// list gives no header lines, and comes back through plan --csv and import
// as a plan with the same images.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "converted/plan_images.h"
#include "fuzz/fuzz_support.h"
#include "lists/import_list.h"
#include "lists/plan_csv_row.h"
#include "lists/plan_listing.h"
#include "run/run_steps.h"

namespace vexar {
namespace {

// The list given a few bytes at a time.
class PieceSource : public ByteSource {
 public:
  PieceSource(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t count = std::min({capacity, piece_, bytes_.size()});
    std::copy_n(bytes_.data(), count, buffer);
    bytes_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view bytes_;
  std::size_t piece_;
};

bool isShown(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == '\n' ||
           (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F);
  });
}

// The plan written, through plan --csv and import again: the same images.
void expectTheSameImagesBack(const ImportedPlan& imported) {
  MemoryFileSystem files;
  files.put(std::string(kPlanName), imported.plan);
  PlanListingSettings listing;
  listing.form = PlanListingForm::planCsv;
  const PlanListing csv = listedPlan(files, listing);
  if (csv.status != 0) failFuzzCase("plan --csv refuses the plan written: " + csv.error);
  ImportSettings settings;
  settings.source = "plan.csv";
  const ImportedPlan back = importedPlan(csv.text, settings);
  if (back.status != 0) {
    failFuzzCase("the plan's own CSV does not come back:\n" + csv.text + "---\n" + back.report);
  }
  const PlanImages before = computePlanImagesOf(imported.plan);
  const PlanImages after = computePlanImagesOf(back.plan);
  if (before.receive != after.receive || before.transmit != after.transmit ||
      before.tone != after.tone) {
    failFuzzCase("the plan's own CSV comes back with other images:\n" + hexOf(imported.plan) +
                 "\n" + hexOf(back.plan));
  }
}

// The list, and after it one byte of the settings: bits 0-1 the first
// tone, bit 2 --renumber, bit 3 --skip-refused, bit 4 --all, bits 5-7 the
// size of the pieces less one.
void importAnyList(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view list(reinterpret_cast<const char*>(data), size - 1);
  const std::uint8_t settingsByte = data[size - 1];
  ImportSettings settings;
  settings.source = "list\x1b.csv";
  settings.firstTone = static_cast<FirstTone>((settingsByte & 3u) % 3);
  settings.renumber = (settingsByte & 4u) != 0;
  settings.skipRefused = (settingsByte & 8u) != 0;
  settings.writeAll = (settingsByte & 16u) != 0;
  const ImportedPlan whole = importedPlan(list, settings);
  PieceSource source(list, (settingsByte >> 5) + 1u);
  const ImportedPlan pieces = importedPlan(source, settings);
  if (pieces.status != whole.status || pieces.report != whole.report || pieces.plan != whole.plan ||
      pieces.summary != whole.summary) {
    failFuzzCase("the list read in pieces gives another plan or report:\n" + whole.report +
                 "---\n" + pieces.report);
  }
  if (!isShown(whole.report) || !isShown(whole.summary)) {
    failFuzzCase("the report shows a control byte: " + hexOf(whole.report));
  }
  if (whole.plan.empty()) return;
  if (whole.status != 0 && !settings.skipRefused) failFuzzCase("a refused list writes a plan");
  if (list.find(kPlanCsvHeaderComment) == std::string_view::npos &&
      !isShown(whole.plan.substr(0, whole.plan.find("\r\n")))) {
    failFuzzCase("the plan's first line holds a control byte");
  }
  if (computePlanImagesOf(whole.plan).failure) failFuzzCase("the plan written stops the run");
  expectTheSameImagesBack(whole);
}

}  // namespace
}  // namespace vexar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vexar::importAnyList(data, size);
  return 0;
}
