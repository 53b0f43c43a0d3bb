#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/system.h"
#include "run/run_steps.h"

namespace vexar {

// vexar recover [--rx FILE] [--tx FILE] [--pl FILE] [-o PLAN] [--force]
// [--no-tones] [--fill XX]
struct RecoverSettings {
  std::string receive = std::string(kReceiveImageName);
  std::string transmit = std::string(kTransmitImageName);
  std::string tone = std::string(kToneImageName);
  std::string plan = std::string(kPlanName);
  bool force = false;
  // Leaves the tones out, and the tone image unread.
  bool noTones = false;
  // The byte that fills a chip behind the tone image's codes.
  unsigned char fill = 0xFF;
};

// What the images give as a plan: status 0 with the plan's bytes and the
// notes that tell what it assumes; 1 with the refusal, each line "vexar
// recover: WHY", and no plan.
struct RecoveredPlan {
  int status = 0;
  std::string plan;
  std::string notes;
  std::string refusal;
  std::size_t channels = 0;
};
RecoveredPlan recoveredPlan(platform::FileSystem& files, const RecoverSettings& settings);

// Reads the images, or dumps read out of chips, and writes the plan whose
// run makes them again byte for byte, once its run in memory has done so.
// Returns 0 when written; 1 when refused (nothing written): a record that no
// texts make, images that no run writes, tones whose slots cannot be told,
// or a plan that exists without --force.
int recoverPlan(platform::FileSystem& files, const RecoverSettings& settings,
                const platform::StandardStreams& streams = {});

}  // namespace vexar
