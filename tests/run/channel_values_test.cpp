#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "plan/channel_line_layout.h"
#include "run/run_steps.h"
#include "support/example_channel.h"

namespace vexar {
namespace {

std::string exampleWith(FieldIndex field, const std::string& text) {
  ChannelFieldTexts fields = {"146.5200", "147.1200", "1", ".0125", "100.0", "88.5"};
  fields[field] = text;
  return layOutChannelLine(fields);
}

// The step's values as far as they get, and the failure where they stop, in
// place of a raised error; a line that the values get through gives what
// the raising form gives.
TEST(ChannelValuesOf, ReturnsThePartialStepAndTheFailure) {
  struct Case {
    const char* name;
    std::string line;
    std::optional<ErrorPlace> failure;
    bool recordRead;
    bool receiveComputed;
  };
  const std::vector<Case> cases = {
      {"the example", kExampleChannelLine, std::nullopt, true, true},
      // The tones are not among the values: a tone that is not in the table passes.
      {"a tone not in the table", exampleWith(kFirstToneField, "101.0"), std::nullopt, true, true},
      {"a field too large", exampleWith(kChannelNumberField, "1E9"), ErrorPlace::channelField,
       false, false},
      // A record's bytes are not among the values either.
      {"a negative transmit frequency", exampleWith(kTransmitField, "-1.0"), std::nullopt, true,
       true},
      {"a transmit N beyond the largest float", exampleWith(kTransmitField, "1E38"),
       ErrorPlace::swallowCount, true, true},
      {"a receive N beyond the largest float", exampleWith(kReceiveField, "1E38"),
       ErrorPlace::swallowCount, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LineValues values = channelValuesOf(c.line);
    ASSERT_EQ(values.failure.has_value(), c.failure.has_value());
    if (c.failure) {
      EXPECT_EQ(values.failure->place, *c.failure);
    } else {
      const ChannelStep raised = channelValues(c.line);
      EXPECT_EQ(values.step.record.rxFrequency, raised.record.rxFrequency);
      EXPECT_EQ(values.step.transmit.n, raised.transmit.n);
      EXPECT_EQ(values.step.transmit.a, raised.transmit.a);
    }
    EXPECT_EQ(values.step.record.channel == 1, c.recordRead);
    EXPECT_EQ(values.step.receive.r == 60, c.receiveComputed);
  }
  EXPECT_THROW(channelValues(exampleWith(kTransmitField, "1E38")), RunError);
}

}  // namespace
}  // namespace vexar
