/*
 * Mirrors the state of the audio sources onto OpenAL once a frame. EndFrame drops dead references,
 * takes the ears' pose from the first listener and runs Follow on each source, which settles the
 * source by its own clock and then starts, adjusts or silences a device source for each voice. A
 * changed generation count on a voice asks for a restart. Short clips share one device buffer per
 * clip; long ones get a small set of buffers per device source, refilled as they play out. The
 * private helpers expect the context to be current already, so the public methods that reach the
 * device make it so first.
 */
#include "engine/audio/AudioMixer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The initializer runs during static initialization, so the factory is registered without a call
// from elsewhere.
[[maybe_unused]] const bool kRegistered = [] {
    WorldSystem::Register([](World& world) { return std::make_unique<AudioMixer>(world); });
    return true;
}();

constexpr float kLeastDevicePitch = 0.01f;  // the device refuses a pitch of 0
constexpr int kStereo = 2;
// A streamed sound keeps this many buffers of this many frames queued: 1.5 s ahead at 44.1 kHz, enough for the
// slowest frames, in 256 KB for a stereo sound.
constexpr size_t kStreamBuffers = 4;
// Pitch shortens the lead: 4 x 16384 = 65536 frames last 1.49 s at 44.1 kHz and pitch 1, but about
// 0.5 s at pitch 3.
constexpr size_t kStreamFrames = 16384;

// A channel count other than 2 is declared as mono, so a clip must hold one or two channels for
// its samples to be read rightly.
ALenum FormatOf(const AudioClip& clip) {
    return clip.GetChannels() == kStereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// A null clip counts as not streamed, and so does one of exactly 5 s. Follow and Prepare both
// decide by this test, so a clip takes the same path in each.
bool Streamed(const std::shared_ptr<AudioClip>& clip) {
    return clip && clip->GetLength() > AudioMixer::kStreamLongerThan;
}

}  // namespace

/// A sound read into the device a few buffers ahead of where it plays.
struct AudioMixer::Stream {
    std::unique_ptr<AudioClipReader> reader;
    // Zeros until StartStream generates them; a zero in front is its sign that this stream is new.
    std::array<ALuint, kStreamBuffers> buffers{};
};

struct AudioMixer::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback only
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        ALuint id = 0;
    };
    // The key is a bare address, which a new clip may reuse once the old one is freed; the weak
    // pointer in the entry tells the two apart without keeping the clip alive.
    std::unordered_map<const AudioClip*, Buffer> buffers;
    std::unordered_map<ALuint, Stream> streams;  // by the device source that plays them
    std::vector<int16_t> streamScratch;          // one stream buffer's samples on their way to the device

    // The al* deletes need the context current, and it must be let go before it is destroyed; the
    // device closes last, after its context. In each stream the source goes before its buffers,
    // because OpenAL refuses to delete a buffer that is still queued. If no context was created,
    // just the device is closed.
    ~Device() {
        if (context) {
            alcMakeContextCurrent(context);
            for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
            for (auto& [source, stream] : streams) {
                alDeleteSources(1, &source);
                alDeleteBuffers(static_cast<ALsizei>(stream.buffers.size()), stream.buffers.data());
            }
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    void MakeCurrent() const { alcMakeContextCurrent(context); }
};

/// Where the ears are, and how to turn a world position into one relative to them.
struct AudioMixer::ListenerPose {
    glm::vec3 position{0};
    glm::quat inverseRotation{1, 0, 0, 0};
};

namespace {

// The loopback functions belong to an extension, so they are looked up at run time. If the
// extension or either function is missing the result is null, which the constructor treats like a
// device that failed to open.
std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> OpenLoopback(LPALCRENDERSAMPLESSOFT& render) {
    std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> none(nullptr, &alcCloseDevice);
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return none;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return none;
    return {open(nullptr), &alcCloseDevice};
}

}  // namespace

AudioMixer::AudioMixer(World& world, Output output) : m_World(world) {
    if (output == Output::None) return;
    auto device = std::make_unique<Device>();
    std::vector<ALCint> attributes;
    if (output == Output::Loopback) {
        auto loopback = OpenLoopback(device->renderSamples);
        device->device = loopback.release();
        // Key and value pairs ended by a 0. A loopback device has no hardware format to fall back
        // on, so the context must be told one; RenderSamples relies on it being stereo floats.
        attributes = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      kLoopbackFrequency,
                      0};
    } else {
        device->device = alcOpenDevice(nullptr);
    }
    if (device->device) {
        device->context = alcCreateContext(device->device, attributes.empty() ? nullptr : attributes.data());
    }
    if (!device->device || !device->context) {
        Log::Warning("[Audio] no sound device could be opened: the game plays on in silence");
        return;
    }
    device->MakeCurrent();
    alDistanceModel(AL_NONE);  // the mixer attenuates by distance itself, as each source's blend asks
    alListenerf(AL_GAIN, 1);
    // Stored only once device and context both work, so the other methods need just test m_Device
    // for null. On the failed path above, the local Device cleans up after itself.
    m_Device = std::move(device);
}

AudioMixer::~AudioMixer() {
    if (m_Device) {
        m_Device->MakeCurrent();
        // A copy, because Remove erases from m_Sources during the loop. Releasing the voices also
        // resets their device ids to 0, so a source that outlives the mixer keeps no stale id.
        const std::vector<Ref<AudioSource>> sources = m_Sources;
        for (const Ref<AudioSource>& ref : sources) {
            if (AudioSource* source = ref.Get()) Remove(*source);
        }
    }
}

bool AudioMixer::HasOutput() const {
    return m_Device != nullptr;
}

void AudioMixer::SetListenerVolume(float volume) {
    // std::clamp lets NaN through, hence the test first: NaN and infinity become 0, while 1.5
    // becomes 1.
    m_ListenerVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioMixer::Add(AudioSource& source) {
    const Ref<AudioSource> ref(&source);
    // Adding twice has no effect; a second entry would make EndFrame follow the source twice a
    // frame.
    if (std::find(m_Sources.begin(), m_Sources.end(), ref) == m_Sources.end()) m_Sources.push_back(ref);
}

// Frees the device side of each voice but leaves the voice's state alone. One-shots that are
// stopped are erased; others stay in the source with no device source. Without a device, stopped
// one-shots are left for PlayOneShot to clear.
void AudioMixer::Remove(AudioSource& source) {
    std::erase(m_Sources, Ref<AudioSource>(&source));
    if (!m_Device) return;
    m_Device->MakeCurrent();
    Release(source.m_Main);
    for (AudioSource::Voice& voice : source.m_OneShots) Release(voice);
    std::erase_if(source.m_OneShots,
                  [](const AudioSource::Voice& voice) { return voice.state == AudioSource::VoiceState::Stopped; });
}

// The source is stopped first, then its stream is dropped while the id still exists, since
// DropStream queries the source and empties its queue, and the source is deleted last. Clearing
// deviceStarted makes a later Follow start the voice afresh. A second call finds id 0 and returns.
void AudioMixer::Release(AudioSource::Voice& voice) {
    voice.deviceStarted = false;
    if (voice.deviceSource == 0) return;
    alSourceStop(voice.deviceSource);
    DropStream(voice.deviceSource);
    alDeleteSources(1, &voice.deviceSource);
    voice.deviceSource = 0;
}

void AudioMixer::Prepare(const std::shared_ptr<AudioClip>& clip) {
    if (!m_Device || !clip || Streamed(clip)) return;
    m_Device->MakeCurrent();
    BufferFor(clip);
}

size_t AudioMixer::BufferCount() const {
    return m_Device ? m_Device->buffers.size() : 0;
}

size_t AudioMixer::StreamCount() const {
    return m_Device ? m_Device->streams.size() : 0;
}

void AudioMixer::Add(AudioListener& listener) {
    const Ref<AudioListener> ref(&listener);
    // Order matters here: EndFrame hears through the front entry, so a later listener takes over
    // when those before it are gone.
    if (std::find(m_Listeners.begin(), m_Listeners.end(), ref) == m_Listeners.end()) m_Listeners.push_back(ref);
}

void AudioMixer::Remove(AudioListener& listener) {
    std::erase(m_Listeners, Ref<AudioListener>(&listener));
}

void AudioMixer::EndFrame() {
    // Must come before the uses below: the front listener and each source are dereferenced without
    // a null test.
    std::erase_if(m_Sources, [](const Ref<AudioSource>& ref) { return ref.Get() == nullptr; });
    std::erase_if(m_Listeners, [](const Ref<AudioListener>& ref) { return ref.Get() == nullptr; });
    // Read once, so that all sources are measured against the same instant.
    const double now = AudioSource::ClockTime();
    ListenerPose ears;
    if (!m_Listeners.empty()) {
        const Transform& transform = m_Listeners.front()->GetTransform();
        ears.position = transform.GetPosition();
        ears.inverseRotation = glm::inverse(transform.GetRotation());
    }
    if (m_Device) m_Device->MakeCurrent();
    for (const Ref<AudioSource>& ref : m_Sources) Follow(*ref, ears, now);
    // Comes after Follow, which is where voices let go of their buffers: OpenAL refuses to delete
    // a buffer still attached to a source.
    if (m_Device) ReleaseUnusedBuffers();
}

void AudioMixer::Follow(AudioSource& source, const ListenerPose& ears, double now) {
    // Settling first turns a sound that has run out into a stopped voice, so its device source is
    // released in this same pass. It runs without a device too, which keeps the game's view of its
    // sounds the same.
    source.Settle(now);
    if (!m_Device) {
        std::erase_if(source.m_OneShots,
                      [](const AudioSource::Voice& voice) { return voice.state == AudioSource::VoiceState::Stopped; });
        return;
    }

    // Distance and direction count only as far as the source is spatial.
    float spatialGain = 1;
    glm::vec3 heardAt(0);
    if (source.m_SpatialBlend > 0) {
        const glm::vec3 offset = ears.inverseRotation * (source.GetTransform().GetPosition() - ears.position);
        const float distance = glm::length(offset);
        // Full volume up to the minimum distance, then inversely with distance, and level beyond
        // the maximum. With distances 2 and 10, a source 8 away gets 2 / 8 = 0.25, and one 50 away
        // gets 0.2. A blend of 0.5 turns the 0.25 into 1 + (0.25 - 1) x 0.5 = 0.625.
        const float falloff = source.m_MinDistance / std::clamp(distance, source.m_MinDistance, source.m_MaxDistance);
        spatialGain = 1 + (falloff - 1) * source.m_SpatialBlend;
        // A blend of 0 leaves the sound at the ears, without direction. The device's distance
        // model is off, so shortening the offset does not change the loudness.
        heardAt = offset * source.m_SpatialBlend;
    }
    const float listenerGain = source.m_IgnoreListenerVolume ? 1.0f : m_ListenerVolume;
    // Mute only zeroes the gain: the voice keeps running, so unmuting picks it up where it would
    // have been.
    const float gain = source.m_Mute ? 0.0f : source.m_Volume * listenerGain * spatialGain;

    auto follow = [&](AudioSource::Voice& voice, bool loop) {
        // Compared before the next line overwrites it. Starting, pausing, seeking and stopping
        // each bump the generation, so a difference means that the device no longer matches the
        // voice.
        const bool changed = voice.syncedGeneration != voice.generation;
        voice.syncedGeneration = voice.generation;
        if (voice.state == AudioSource::VoiceState::Stopped) {
            Release(voice);
            return;
        }
        if (voice.state == AudioSource::VoiceState::Paused) {
            // Stopped rather than paused on the device: resuming goes through the full start
            // below, which seeks to the position that the source's own clock gives. The device
            // source is kept for that.
            if (voice.deviceSource) alSourceStop(voice.deviceSource);
            voice.deviceStarted = false;
            return;
        }
        if (now < voice.baseClock) return;  // scheduled
        if (!voice.deviceSource) {
            // Clears an older error, so that the check below speaks for alGenSources alone. If no
            // source can be had, the voice stays silent and is tried again next frame while its
            // own time runs on.
            alGetError();
            alGenSources(1, &voice.deviceSource);
            if (alGetError() != AL_NO_ERROR) {
                voice.deviceSource = 0;
                return;
            }
            // The offset is already in the ears' frame, so the device must not apply a listener
            // position again.
            alSourcei(voice.deviceSource, AL_SOURCE_RELATIVE, AL_TRUE);
        }
        const ALuint id = voice.deviceSource;
        alSourcef(id, AL_GAIN, gain * voice.volumeScale);
        alSourcef(id, AL_PITCH, std::max(source.m_Pitch, kLeastDevicePitch));
        // OpenAL places mono sounds in space; a stereo clip is played without direction and takes
        // just the gain.
        alSource3f(id, AL_POSITION, heardAt.x, heardAt.y, -heardAt.z);  // the device's z points backwards
        if (changed || !voice.deviceStarted) {
            // OpenAL rejects a new AL_BUFFER on a playing source, so the source stops before
            // either branch changes what it holds. In frames without a change the device runs at
            // its own pace, with no seek to interrupt the sound.
            alSourceStop(id);
            if (Streamed(voice.clip)) {
                StartStream(id, voice.clip, source.ClipTime(voice, now, loop), loop);
            } else {
                alSourcei(id, AL_BUFFER, static_cast<ALint>(BufferFor(voice.clip)));
                // Comes after the line above, which replaces the queue with a whole buffer and so
                // frees the stream's buffers for deletion.
                DropStream(id);  // the clip before was streamed
                alSourcei(id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
                // Starting at the clock's position makes up for the frame's delay: a sound due at
                // 10.00 s and reached by a frame at 10.02 s starts 0.02 s in at pitch 1.
                alSourcef(id, AL_SEC_OFFSET, source.ClipTime(voice, now, loop));
            }
            alSourcePlay(id);
            voice.deviceStarted = true;
        } else if (auto stream = m_Device->streams.find(id); stream != m_Device->streams.end()) {
            TopUp(id, stream->second, loop);
        }
    };
    follow(source.m_Main, source.m_Loop);
    for (AudioSource::Voice& voice : source.m_OneShots) follow(voice, false);
    // Stopped voices had their device source released just above, so erasing them here loses no
    // device id.
    std::erase_if(source.m_OneShots, [](const AudioSource::Voice& voice) {
        return voice.state == AudioSource::VoiceState::Stopped && voice.deviceSource == 0;
    });
}

unsigned AudioMixer::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return 0;
    Device::Buffer& buffer = m_Device->buffers[clip.get()];
    // An expired clip under a live address means that a new clip took the old one's place in
    // memory; its buffer holds the wrong samples and is replaced.
    if (buffer.id != 0 && !buffer.clip.expired()) return buffer.id;
    if (buffer.id != 0) alDeleteBuffers(1, &buffer.id);
    buffer = {clip, 0};
    alGetError();
    alGenBuffers(1, &buffer.id);
    // A clip read from its file passes through memory only on its way to the device.
    std::vector<int16_t> read;
    if (clip->IsReadFromFile()) {
        read.resize(clip->GetFrameCount() * static_cast<size_t>(clip->GetChannels()));
        // Trims to what was really read, so a file that fails halfway gives a shorter sound rather
        // than a tail of zeros.
        read.resize(clip->ReadFrames(0, read) * static_cast<size_t>(clip->GetChannels()));
    }
    const std::vector<int16_t>& samples = clip->IsReadFromFile() ? read : clip->GetSamples();
    const auto bytes = static_cast<ALsizei>(samples.size() * sizeof(int16_t));
    // OpenAL copies the samples, so the local vector may go. The callers send clips of at most 5 s
    // here: in stereo at 44.1 kHz that is 220500 frames, or 882000 bytes.
    alBufferData(buffer.id, FormatOf(*clip), samples.data(), bytes, clip->GetFrequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("[Audio] the sound device refused the sound \"{}\"", clip->Path());
        alDeleteBuffers(1, &buffer.id);
        // An id of 0 reads as not yet made, so the next call tries again; until then callers
        // attach no buffer and hear nothing.
        buffer.id = 0;
    }
    return buffer.id;
}

// Expects the device source to be stopped, and leaves it queued but not yet playing. A source that
// was streaming before keeps its buffers, and its reader too if the clip is the same, which spares
// opening the file again.
void AudioMixer::StartStream(unsigned deviceSource, const std::shared_ptr<AudioClip>& clip, float clipTime, bool loop) {
    Stream& stream = m_Device->streams[deviceSource];
    if (stream.buffers.front() == 0) {
        alGetError();
        alGenBuffers(static_cast<ALsizei>(stream.buffers.size()), stream.buffers.data());
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("[Audio] the sound device has no buffers left to stream \"{}\"", clip->Path());
            m_Device->streams.erase(deviceSource);
            alSourcei(deviceSource, AL_BUFFER, 0);
            return;
        }
    }
    alSourcei(deviceSource, AL_BUFFER, 0);          // the source is stopped: this empties its queue
    alSourcei(deviceSource, AL_LOOPING, AL_FALSE);  // the reader loops
    if (!stream.reader || &stream.reader->Clip() != clip.get()) stream.reader = std::make_unique<AudioClipReader>(clip);
    // At 44.1 kHz, 2.5 s is frame 110250. The product is taken in double because float cannot hold
    // each whole number above 16777216.
    stream.reader->Seek(static_cast<size_t>(static_cast<double>(clipTime) * clip->GetFrequency()));
    for (ALuint buffer : stream.buffers) {
        // Near the end of a clip that does not loop, some buffers stay out of the queue: with
        // 22050 frames left, the first takes 16384, the second 5666 and the third none. DropStream
        // still deletes them all.
        if (!Fill(stream, buffer, loop)) break;
        alSourceQueueBuffers(deviceSource, 1, &buffer);
    }
}

// Moves each played-out buffer to the back of the queue with fresh samples. Once a clip that does
// not loop has ended, Fill fails and the buffers stay out, so the queue drains.
void AudioMixer::TopUp(unsigned deviceSource, Stream& stream, bool loop) {
    ALint processed = 0;
    alGetSourcei(deviceSource, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(deviceSource, 1, &buffer);
        if (Fill(stream, buffer, loop)) alSourceQueueBuffers(deviceSource, 1, &buffer);
    }
    ALint state = 0, queued = 0;
    alGetSourcei(deviceSource, AL_SOURCE_STATE, &state);
    alGetSourcei(deviceSource, AL_BUFFERS_QUEUED, &queued);
    // OpenAL stops a source whose queue has played out, and queueing more does not restart it.
    // Requiring a queued buffer keeps a sound that has truly ended from starting again.
    if (state == AL_STOPPED && queued > 0) alSourcePlay(deviceSource);  // it ran dry in a long frame
}

// The buffer must not be queued while it is filled. False means that there were no frames to read,
// at the end of the clip or from an unreadable file; the buffer is then untouched and the caller
// must not queue it.
bool AudioMixer::Fill(Stream& stream, unsigned buffer, bool loop) {
    const AudioClip& clip = stream.reader->Clip();
    const auto channels = static_cast<size_t>(clip.GetChannels());
    std::vector<int16_t>& samples = m_Device->streamScratch;
    // Sized for stereo whatever the clip, so the shared scratch settles at 32768 samples; a mono
    // clip uses the first half.
    samples.resize(kStreamFrames * kStereo);
    const size_t frames = stream.reader->Read(std::span(samples.data(), kStreamFrames * channels), loop);
    if (frames == 0) return false;
    alBufferData(buffer, FormatOf(clip), samples.data(), static_cast<ALsizei>(frames * channels * sizeof(int16_t)),
                 clip.GetFrequency());
    return true;
}

// Does nothing for a source without a stream, so callers need not know how the voice was played.
// The source itself must still exist.
void AudioMixer::DropStream(unsigned deviceSource) {
    auto stream = m_Device->streams.find(deviceSource);
    if (stream == m_Device->streams.end()) return;
    // A stopped source still holds its queue, and the device refuses to delete a queued buffer: the queue goes
    // first, unless the source has taken a whole clip in its place.
    ALint type = 0;
    alGetSourcei(deviceSource, AL_SOURCE_TYPE, &type);
    if (type == AL_STREAMING) alSourcei(deviceSource, AL_BUFFER, 0);
    alDeleteBuffers(static_cast<ALsizei>(stream->second.buffers.size()), stream->second.buffers.data());
    m_Device->streams.erase(stream);
}

void AudioMixer::ReleaseUnusedBuffers() {
    for (auto it = m_Device->buffers.begin(); it != m_Device->buffers.end();) {
        if (it->second.clip.expired()) {
            if (it->second.id != 0) alDeleteBuffers(1, &it->second.id);
            it = m_Device->buffers.erase(it);
        } else {
            ++it;
        }
    }
}

// Each call moves the loopback's playback on by `frames`: 441 frames advance it 10 ms and return
// 882 floats. The function pointer is null for an ordinary device, which therefore gives an empty
// result.
std::vector<float> AudioMixer::RenderSamples(int frames) {
    if (!m_Device || !m_Device->renderSamples || frames <= 0) return {};
    std::vector<float> samples(static_cast<size_t>(frames) * kStereo);
    m_Device->MakeCurrent();
    m_Device->renderSamples(m_Device->device, samples.data(), frames);
    return samples;
}

}  // namespace engine
