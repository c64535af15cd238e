/*
 * Plays the game's audio sources through SDL_mixer by comparing states: each update looks at which
 * sources are playing, silences voices whose source stopped or vanished, and starts those whose
 * play count changed. Sounds come from files in the assets folder or are synthesised, and are
 * cached until the player is destroyed. If the audio device cannot be opened, the reason is kept
 * and logged, and updates do nothing.
 */
#include "engine/backends/sdl/SoundPlayer.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"
#include "engine/backends/sdl/Placeholder.h"
#include "engine/backends/sdl/StderrToLog.h"
#include "engine/backends/sdl/SynthClip.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Game.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Weak.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
// Limits how many sounds play at once. When no channel is free, Mix_PlayChannel returns -1 and
// that sound is left out until its source is played again.
constexpr int kChannels = 48;

}  // namespace

struct SoundPlayer::Impl {
    // Ties a source to the channel it plays on; channel -1 means none. The chunk is remembered to
    // tell whether the channel still plays this voice's sound.
    struct Voice {
        Weak<Component> source;
        unsigned playCount = 0;
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        // The chunk points straight into this buffer, so it must not grow or go away while the
        // chunk is in use.
        std::vector<std::int16_t> samples;  // generated clips keep their sound here
    };

    explicit Impl(std::string assetsDirectory);
    ~Impl();
    Mix_Chunk* chunk(const AudioClip& clip, bool loop);
    void halt(Voice& voice);
    void update(const Game& game);

    std::string assets_;
    bool open_ = false;
    std::string failure_;
    std::vector<Voice> voices_;
    std::map<std::tuple<std::string, int, bool>, Clip> clips_;
};

SoundPlayer::SoundPlayer(std::string assetsDirectory) : impl_(std::make_unique<Impl>(std::move(assetsDirectory))) {}
SoundPlayer::~SoundPlayer() = default;
bool SoundPlayer::open() const { return impl_->open_; }
const std::string& SoundPlayer::failure() const { return impl_->failure_; }
void SoundPlayer::update(const Game& game) { impl_->update(game); }

int SoundPlayer::playingChannels() const { return impl_->open_ ? Mix_Playing(-1) : 0; }

int SoundPlayer::volumeOf(const AudioSource& source) const {
    for (const Impl::Voice& voice : impl_->voices_) {
        // A volume of -1 asks for the current value without changing it.
        if (voice.source.refersTo(&source) && voice.channel >= 0) return Mix_Volume(voice.channel, -1);
    }
    return -1;
}

SoundPlayer::Impl::Impl(std::string assetsDirectory) : assets_(std::move(assetsDirectory)) {
    {
        // Without a device the sound libraries print their own error lines; they belong in the log.
        const StderrToLog quiet("sound device: ");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure_ = SDL_GetError();
        } else if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
            failure_ = Mix_GetError();
            // The destructor returns early when nothing was opened, so the subsystem has to be
            // closed here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            open_ = true;
        }
    }
    if (!open_) {
        Log::write("no sound: " + failure_);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
}

SoundPlayer::Impl::~Impl() {
    if (!open_) return;
    // Channels stop before their chunks are freed, and the sample buffers go last, as members.
    Mix_HaltChannel(-1);
    for (auto& [key, clip] : clips_) {
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Tries .ogg, then .wav, then synthesis. The loop flag is part of the key because synthesis
// depends on it.
Mix_Chunk* SoundPlayer::Impl::chunk(const AudioClip& clip, bool loop) {
    const auto key = std::make_tuple(clip.bank, clip.index, loop);
    if (const auto it = clips_.find(key); it != clips_.end()) return it->second.chunk;
    // The entry exists before loading, so a clip that yields no sound is remembered as null and
    // not tried again.
    Clip& made = clips_[key];
    // Bank names come from scene data; only plain names become folder names.
    if (!assets_.empty() && isPlainName(clip.bank)) {
        for (const char* extension : {".ogg", ".wav"}) {
            const std::filesystem::path path =
                std::filesystem::path(assets_) / "sounds" / clip.bank / (std::to_string(clip.index) + extension);
            std::error_code error;
            if (!std::filesystem::is_regular_file(path, error)) continue;
            made.chunk = Mix_LoadWAV(path.c_str());
            if (made.chunk) return made.chunk;
            Log::write("sound file " + path.string() + " cannot be read: " + Mix_GetError());
        }
    }
    // The mixer plays stereo: each generated sample goes to both sides.
    const std::vector<std::int16_t> mono = synthesizeClip(clip, loop, kSampleRate);
    made.samples.reserve(mono.size() * 2);
    for (const std::int16_t s : mono) {
        made.samples.push_back(s);
        made.samples.push_back(s);
    }
    if (!made.samples.empty()) {
        // The length is in bytes: 100 mono samples become 200 stereo samples, or 400 bytes. The
        // mixer does not copy the data.
        made.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made.samples.data()),
                                       static_cast<Uint32>(made.samples.size() * sizeof(std::int16_t)));
    }
    return made.chunk;
}

void SoundPlayer::Impl::halt(Voice& voice) {
    // The channel may have passed to another sound, so it is stopped only while it still plays
    // this voice's chunk.
    if (voice.channel >= 0 && Mix_Playing(voice.channel) && Mix_GetChunk(voice.channel) == voice.chunk) {
        Mix_HaltChannel(voice.channel);
    }
    voice.channel = -1;
}

void SoundPlayer::Impl::update(const Game& game) {
    if (!open_) return;
    // A one-shot that ended gives its channel back to the mixer, which may
    // hand it to another sound: forget it so it is never halted by mistake.
    for (Voice& voice : voices_) {
        if (voice.channel >= 0 && (!Mix_Playing(voice.channel) || Mix_GetChunk(voice.channel) != voice.chunk)) {
            voice.channel = -1;
        }
    }
    std::vector<AudioSource*> playing;
    for (AudioSource* source : game.findAllIncludingInactive<AudioSource>()) {
        if (source->isPlaying() && source->clip.valid()) playing.push_back(source);
    }
    // Sources that stopped or went away fall silent first, so their channels are free.
    for (Voice& voice : voices_) {
        const auto* source = dynamic_cast<const AudioSource*>(voice.source.get());
        if (!source || std::find(playing.begin(), playing.end(), source) == playing.end()) {
            halt(voice);
            voice.source.reset();
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.source.alive(); });
    for (AudioSource* source : playing) {
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source.refersTo(source); });
        if (it == voices_.end()) {
            // Starting one below the source's count makes the comparison below differ, so a new
            // voice starts at once. For a count of 0 the unsigned wrap still differs.
            voices_.push_back(Voice{Weak<Component>(source), source->playCount() - 1, -1, nullptr});
            it = voices_.end() - 1;
        }
        Voice& voice = *it;
        // A changed count restarts the sound even if it is still running. An ended one-shot has an
        // unchanged count and stays silent.
        if (voice.playCount != source->playCount()) {
            voice.playCount = source->playCount();
            halt(voice);
            voice.chunk = chunk(source->clip, source->loop);
            if (voice.chunk) voice.channel = Mix_PlayChannel(-1, voice.chunk, source->loop ? -1 : 0);
        }
        if (voice.channel >= 0) {
            // Set on each update, so volume changes and muting act on running sounds: 0.5 gives 64
            // of 128.
            const float volume = source->mute ? 0.0f : std::clamp(source->volume, 0.0f, 1.0f);
            Mix_Volume(voice.channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
        }
    }
}

}  // namespace engine
