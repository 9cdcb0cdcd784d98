/*
 * Keeps a log of started voices in place of sound. Play appends an entry and hands out its
 * position plus one; the other calls use that number to reach the entry and read or change its
 * flags. Entries are not removed, so a voice number stays valid for the life of the device.
 */
#include "engine/audio/memory_audio_device.h"

namespace engine {

AudioDevice::Voice MemoryAudioDevice::Play(const ClipRef& clip, float volume, bool loop) {
    if (!clip || clip->samples.empty()) return 0;
    const Voice voice = history_.size() + 1;
    history_.push_back({voice, clip->name, volume, loop, false, false});
    return voice;
}

// Voice 1 is history_[0]; 0 and numbers not yet handed out give null. The pointer holds until the
// next Play, whose push_back may move the entries.
MemoryAudioDevice::Played* MemoryAudioDevice::Find(Voice voice) {
    return voice >= 1 && voice <= history_.size() ? &history_[voice - 1] : nullptr;
}

void MemoryAudioDevice::Stop(Voice voice) {
    if (Played* p = Find(voice)) p->stopped = true;
}

void MemoryAudioDevice::SetVolume(Voice voice, float volume) {
    if (Played* p = Find(voice); p && !p->stopped) p->volume = volume;
}

void MemoryAudioDevice::Pause(Voice voice) {
    if (Played* p = Find(voice); p && !p->stopped) p->paused = true;
}

void MemoryAudioDevice::Resume(Voice voice, float volume) {
    if (Played* p = Find(voice); p && !p->stopped) {
        p->paused = false;
        p->volume = volume;
    }
}

bool MemoryAudioDevice::IsPlaying(Voice voice) const {
    return voice >= 1 && voice <= history_.size() && !history_[voice - 1].stopped;
}

std::vector<std::string> MemoryAudioDevice::Playing() const {
    std::vector<std::string> out;
    for (const Played& p : history_)
        if (!p.stopped) out.push_back(p.clip);
    return out;
}

}  // namespace engine
