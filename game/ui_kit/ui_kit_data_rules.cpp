// What the UI kit needs of its data beyond well-formed fields, checked before anything runs.

#include "engine/core/object.h"
#include "engine/data/data_rules.h"
#include "engine/data/type_registry.h"
#include "engine/ui/image.h"
#include "game/ui_kit/audio_behaviour.h"
#include "game/ui_kit/fade_manager_behaviour.h"
#include "game/ui_kit/tutorial_manager.h"
#include "game/ui_kit/update_label_behaviour.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// The authored prefix, read the way the loader wrote it.
std::string PrefixOf(const game::UpdateLabelBehaviour& label) {
    // prependLabel is private, so it is read through the type registry under its registered name.
    // If the type or field is not found the result is empty, which the rule below accepts;
    // renaming the field's registration means changing the string here too.
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeid(label));
    const engine::FieldInfo* field = type ? type->FindField("prependLabel") : nullptr;
    return field ? field->write(static_cast<const engine::Component*>(&label)).get<std::string>()
                 : std::string();
}

template <class T>
std::vector<T*> AllOf(engine::Object& root) {
    return root.GetComponentsInChildren<T>(true);
}

}  // namespace

// The label puts one space between prefix and number itself; a prefix ending in white space
// shows two.
IMMUNE_DATA_RULE(LabelPrefixesDoNotEndInWhiteSpace) {
    // With the prefix "level " and the number 7, ShowLabel would write two spaces before the 7.
    for (auto* label : root.GetComponentsInChildren<game::UpdateLabelBehaviour>(true)) {
        const std::string prefix = PrefixOf(*label);
        // The empty test must come first because back() needs at least one character. The cast is
        // needed because isspace is undefined for negative char values other than EOF, which bytes
        // of non-ASCII text can be.
        if (!prefix.empty() && std::isspace(static_cast<unsigned char>(prefix.back())))
            check.Error(label->object(),
                        "UpdateLabelBehaviour.prependLabel \"" + prefix +
                            "\" ends with white space; the label already puts one space before "
                            "the number");
    }
}

// The checks are independent of each other, so one fader can report several errors in a single
// pass.
IMMUNE_DATA_RULE(FadeCoversCanFade) {
    for (auto* fader : AllOf<game::FadeManagerBehaviour>(root)) {
        engine::Object& at = fader->object();
        if (fader->transition.empty())
            check.Error(at, "FadeManagerBehaviour needs at least one key in its transition curve");
        // The Image may sit on a child, so the search starts at the fader's object and goes down.
        if (!at.GetComponentInChildren<engine::Image>(true))
            check.Error(at, "FadeManagerBehaviour needs an Image on its object or below it");
        // A fader without a material passes; only an assigned one must have a shader that exposes
        // the progress property.
        if (fader->fadeMaterial &&
            !fader->fadeMaterial->shader().FindProperty(game::FadeManagerBehaviour::kProgress))
            check.Error(at, "the material '" + fader->fadeMaterial->name + "' of shader '" +
                                fader->fadeMaterial->shader().name + "' has no \"_Progress\"");
    }
}

// Catches in the data what would otherwise surface as exceptions from GetSprite and TextBlock once
// a tutorial is shown.
IMMUNE_DATA_RULE(TutorialsHaveTheirFrames) {
    for (auto* manager : AllOf<game::TutorialManager>(root)) {
        engine::Object& at = manager->object();
        if (const game::TutorialType* book = manager->tutorialType.Get()) {
            if (book->sprites.empty())
                check.Error(at, "the tutorial '" + book->name + "' has no frames");
            // Three frames with two times would make GetSprite throw on reaching index 2. Surplus
            // times are accepted, since the index wraps at the number of sprites and does not
            // reach them.
            if (book->times.size() < book->sprites.size())
                check.Error(at, "the tutorial '" + book->name + "' has " +
                                    std::to_string(book->times.size()) + " times for " +
                                    std::to_string(book->sprites.size()) + " frames");
        }
        if (!manager->image) check.Error(at, "TutorialManager needs the image of its frames");
        // TextBlock switches the label's parent on and off, so a label without a parent is an
        // error too. The null test stands first to keep the parent lookup from going through an
        // unset label.
        if (!manager->tutorialTextUI || !manager->tutorialTextUI->object().Parent())
            check.Error(at, "TutorialManager needs a text label inside a text block");
    }
}

// Reports the object that holds the AudioBehaviour, so the message points to where the source has
// to be assigned.
IMMUNE_DATA_RULE(SoundFrontsHaveAPlayer) {
    for (auto* front : AllOf<game::AudioBehaviour>(root))
        if (!front->audioSource)
            check.Error(front->object(), "AudioBehaviour needs the AudioSource it plays on");
}
