/*
 * Loads small scenes and checks that an ease written by name becomes its enum value. The probe
 * component exists to carry such a field, and its registration makes it known to the loader. A
 * field left out keeps its initial value, and an unknown name is reported with its path in the
 * scene.
 */
#include "engine/data/codec.h"
#include "engine/tween/tween_types.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;

namespace tween_probe {

struct EasedProbe : Component {
    Ease ease = Ease::Unset;
};

}  // namespace tween_probe

// Scenes name the type without its namespace.
IMMUNE_REGISTER(tween_probe::EasedProbe) {
    type.Field("ease", &tween_probe::EasedProbe::ease);
}

TEST(EaseData, ScenesNameEasesAndUnknownNamesAreReportedInPlace) {
    testing_support::TestWorld t;
    auto roots = t.LoadScene(json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "EasedProbe", "fields": {"ease": "InOutElastic"}}]},
        {"name": "B", "components": [{"type": "EasedProbe"}]}]})"));
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->GetComponent<tween_probe::EasedProbe>()->ease, Ease::InOutElastic);
    EXPECT_EQ(roots[1]->GetComponent<tween_probe::EasedProbe>()->ease, Ease::Unset);

    t.LoadScene(json::parse(R"({"objects": [
        {"name": "C", "components": [{"type": "EasedProbe", "fields": {"ease": "OutWobble"}}]}]})"),
                true);
    EXPECT_NE(t.diag.Format().find("test-scene.json#/objects/0/components/0/fields/ease: "
                                   "'OutWobble' is not one of Ease"),
              std::string::npos)
        << t.diag.Format();
}
