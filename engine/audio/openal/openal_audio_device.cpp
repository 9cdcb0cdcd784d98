/*
 * Plays clips through OpenAL, with Impl holding the device, the context and the maps from clips to
 * buffers and from voices to sources. Play first frees the sources of ended voices, then fetches
 * or fills the clip's buffer, starts a new source on it and hands out the next voice number. The
 * other voice calls look the source up by that number and do nothing, or answer false, when it is
 * gone. OpenAL acts on the current context, so calls that touch it make their own current first.
 */
#include "engine/audio/openal/openal_audio_device.h"

#include "engine/backend/quiet_stderr.h"
#include "engine/core/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <map>
#include <utility>

namespace engine {

namespace {

using LoopbackOpen = ALCdevice*(ALC_APIENTRY*)(const ALCchar*);
using RenderSamples = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);

}  // namespace

// Owns the raw OpenAL handles. The factories fill it step by step and may give up halfway, so the
// destructor copes with a missing context or device.
struct OpenAlAudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    RenderSamples render = nullptr;  // loopback devices only
    // Buffers keep their clip alive: a buffer outlives every voice that plays it.
    std::map<const AudioClip*, std::pair<ClipRef, ALuint>> buffers;
    std::map<Voice, ALuint> sources;
    // Counts up from 1 and is not reused, so 0 can mean that nothing was started and an old number
    // cannot reach a newer voice.
    Voice nextVoice = 1;

    ~Impl() {
        if (context) {
            alcMakeContextCurrent(context);
            // Sources go before buffers, since OpenAL refuses to delete a buffer that is still
            // attached to a source. The context in turn goes before the device it was made on.
            for (auto& [voice, source] : sources) alDeleteSources(1, &source);
            for (auto& [clip, entry] : buffers) alDeleteBuffers(1, &entry.second);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Tests may hold more than one device; every call works on its own context.
    void MakeCurrent() const { alcMakeContextCurrent(context); }

    // Uploads a clip the first time it is played and reuses the buffer afterwards. The key is the
    // clip's address; the ClipRef stored with the buffer keeps that address from being taken by
    // another clip.
    ALuint BufferOf(const ClipRef& clip) {
        if (auto it = buffers.find(clip.get()); it != buffers.end()) return it->second.second;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // The size is in bytes, not frames: 1000 stereo frames are 2000 samples and 4000 bytes.
        alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     clip->samples.data(), ALsizei(clip->samples.size() * sizeof(int16_t)),
                     clip->sampleRate);
        // A failed upload is not remembered, so the next Play of the clip tries again. The 0
        // returned makes Play give up.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(clip.get(), std::make_pair(clip, buffer));
        return buffer;
    }

    bool SourcePlaying(ALuint source) const {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // A held voice is still playing: it goes on where it was when resumed.
        return state == AL_PLAYING || state == AL_INITIAL || state == AL_PAUSED;
    }

    // Sources of ended voices go back to OpenAL before new ones are made.
    void ReleaseEnded() {
        // erase returns the next element, so the iterator advances by hand only when the source is
        // kept. A held voice counts as playing and keeps its source.
        for (auto it = sources.begin(); it != sources.end();) {
            if (SourcePlaying(it->second)) {
                ++it;
                continue;
            }
            alDeleteSources(1, &it->second);
            it = sources.erase(it);
        }
    }

    // Null for 0, for unknown numbers and for voices already released. The pointer leads into the
    // map and holds until that entry is erased, which ReleaseEnded may do in the next Play.
    const ALuint* SourceOf(Voice voice) const {
        auto it = sources.find(voice);
        return it == sources.end() ? nullptr : &it->second;
    }
};

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
OpenAlAudioDevice::~OpenAlAudioDevice() = default;

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenDefault() {
    auto impl = std::make_unique<Impl>();
    {
        // On a machine without a sound card ALSA prints a dozen lines and OpenAL one; the
        // game's one line says it better.
        QuietStderr quiet;
        impl->device = alcOpenDevice(nullptr);
    }
    if (!impl->device) return nullptr;
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context) return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open =
        reinterpret_cast<LoopbackOpen>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->render =
        reinterpret_cast<RenderSamples>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !impl->render) return nullptr;
    impl->device = open(nullptr);
    if (!impl->device) return nullptr;
    // The context must mix in the layout Render expects: two channels of float. The list is pairs
    // of name and value, closed by 0.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->context) return nullptr;
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

AudioDevice::Voice OpenAlAudioDevice::Play(const ClipRef& clip, float volume, bool loop) {
    if (!clip || clip->samples.empty()) return 0;
    impl_->MakeCurrent();
    impl_->ReleaseEnded();
    const ALuint buffer = impl_->BufferOf(clip);
    ALuint source = 0;
    // Clears any error left by earlier calls, so that the check below does not blame alGenSources
    // for it.
    alGetError();
    alGenSources(1, &source);
    if (!buffer || alGetError() != AL_NO_ERROR) return 0;
    // Every voice plays straight to the speakers: no position, no distance.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.f);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, volume);
    alSourcePlay(source);
    const Voice voice = impl_->nextVoice++;
    impl_->sources.emplace(voice, source);
    return voice;
}

// The stopped source stays in the map until the next Play releases it; until then IsPlaying finds
// it stopped and answers false.
void OpenAlAudioDevice::Stop(Voice voice) {
    impl_->MakeCurrent();
    if (const ALuint* source = impl_->SourceOf(voice)) alSourceStop(*source);
}

void OpenAlAudioDevice::SetVolume(Voice voice, float volume) {
    impl_->MakeCurrent();
    if (const ALuint* source = impl_->SourceOf(voice)) alSourcef(*source, AL_GAIN, volume);
}

void OpenAlAudioDevice::Pause(Voice voice) {
    impl_->MakeCurrent();
    if (const ALuint* source = impl_->SourceOf(voice)) alSourcePause(*source);
}

void OpenAlAudioDevice::Resume(Voice voice, float volume) {
    impl_->MakeCurrent();
    const ALuint* source = impl_->SourceOf(voice);
    if (!source) return;
    alSourcef(*source, AL_GAIN, volume);
    ALint state = AL_STOPPED;
    alGetSourcei(*source, AL_SOURCE_STATE, &state);
    // Only a held source is started. alSourcePlay on a playing source would begin it again from
    // the start, and on an ended one would play it a second time.
    if (state == AL_PAUSED) alSourcePlay(*source);
}

bool OpenAlAudioDevice::IsPlaying(Voice voice) const {
    impl_->MakeCurrent();
    const ALuint* source = impl_->SourceOf(voice);
    return source && impl_->SourcePlaying(*source);
}

void OpenAlAudioDevice::Silence(bool silenced) {
    impl_->MakeCurrent();
    // The listener's gain scales the whole mix, so each voice keeps its own volume for when the
    // sound returns.
    alListenerf(AL_GAIN, silenced ? 0.f : 1.f);
}

std::vector<float> OpenAlAudioDevice::Render(int frames) {
    if (!impl_->render || frames <= 0) return {};
    impl_->MakeCurrent();
    // Two floats per frame: 480 frames need 960.
    std::vector<float> mix(size_t(frames) * 2);
    impl_->render(impl_->device, mix.data(), frames);
    return mix;
}

std::unique_ptr<OpenAlAudioDevice> OpenGameAudio() {
    auto device = OpenAlAudioDevice::OpenDefault();
    if (!device) LogWarning("no sound device: the game plays without sound");
    return device;
}

}  // namespace engine
