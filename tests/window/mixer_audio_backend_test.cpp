/*
 * Checks the sound backend on SDL's dummy driver: the channels a source holds, delayed plays,
 * volumes, unusable clips and failures to open. The fixture gives the backend a name-to-file
 * lookup, a log and a clock that moves only when a test moves it, so delays need no waiting. Only
 * one mixer can be open at a time, so each test's own must be closed before the next opens one.
 * Most results are read from channel counts, as nothing can be heard.
 */
#include "app/window/mixer_audio_backend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "window_test_support.h"

namespace refugio::window {
namespace {

using namespace std::chrono_literals;

// A mono 16-bit WAV of a tone.
void writeTone(const std::filesystem::path& file, float seconds) {
    const uint32_t rate = 8000;
    // Five seconds at 8000 a second make 40000 samples, or 80000 bytes of data.
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    // Writes the number's bytes as they lie in memory. WAV fields are little-endian, so this
    // relies on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The size leaves out the 8 bytes of the RIFF tag and of this field: 44 bytes of headers less
    // 8 is 36, plus the data.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    // The format block: 16 bytes long, PCM, one channel, the sample rate, bytes a second, bytes a
    // sample and bits a sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    // The value goes through a signed type first, because converting a negative floating-point
    // number straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.3))));
}

class Mixer : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // CTest sets it; by hand too
        dir = testing::scratchDir();
        writeTone(dir / "tono.wav", 5);
        // This clip has a file that cannot be decoded, while 'nada' has no file at all: the two
        // ways a clip can fail.
        std::ofstream(dir / "roto.wav") << "RIFF but not really a sound";
        files = {{"tono", dir / "tono.wav"}, {"roto", dir / "roto.wav"}};
        std::string error;
        mixer = MixerAudioBackend::open(
            [this](const std::string& n) {
                auto it = files.find(n);
                // An empty path tells the backend that the name has no file.
                return it == files.end() ? std::filesystem::path{} : it->second;
            },
            [this](const std::string& line) { logged.push_back(line); }, error);
        ASSERT_TRUE(mixer) << error;
        mixer->setClock([this] { return now; });
    }
    engine::AudioClip clip(const char* name) { return engine::AudioClip{name, 5}; }
    int linesAbout(const std::string& what) const {
        int n = 0;
        for (const auto& l : logged) n += l.find(what) != std::string::npos;
        return n;
    }

    std::filesystem::path dir;
    std::map<std::string, std::filesystem::path> files;
    std::vector<std::string> logged;
    // Declared after `files` and `logged`, so it is destroyed before them and its callbacks never
    // meet a destroyed map or list.
    std::unique_ptr<MixerAudioBackend> mixer;
    std::chrono::steady_clock::time_point now{};
};

TEST_F(Mixer, PlayReplacesTheSourcesClipButNotItsOneShots) {
    mixer->play(1, "A", clip("tono"), 1, true, 0);
    EXPECT_EQ(mixer->soundingChannels(1), 1);
    mixer->playOneShot(1, "A", clip("tono"), 1);
    EXPECT_EQ(mixer->soundingChannels(1), 2);
    // Still two channels: the looping clip gives way to the new one while the one-shot goes on.
    // stop() below ends both.
    mixer->play(1, "A", clip("tono"), 1, false, 0);
    EXPECT_EQ(mixer->soundingChannels(1), 2);  // the new clip and the one-shot
    mixer->play(2, "B", clip("tono"), 1, false, 0);
    EXPECT_EQ(mixer->soundingChannels(2), 1);
    mixer->stop(1);
    EXPECT_EQ(mixer->soundingChannels(1), 0);
    EXPECT_EQ(mixer->soundingChannels(2), 1);  // other sources go on
}

TEST_F(Mixer, MissingAndUnreadableClipsAreSilentAndToldOnce) {
    for (int i = 0; i < 3; ++i) {
        mixer->play(1, "A", clip("nada"), 1, false, 0);
        mixer->playOneShot(1, "A", clip("roto"), 1);
        // Although delayed, this play must not be left waiting: the clip is found unusable when
        // asked for, not when its time comes.
        mixer->play(2, "B", clip("roto"), 1, true, 0.5f);
    }
    EXPECT_EQ(mixer->soundingChannels(1), 0);
    EXPECT_EQ(mixer->soundingChannels(2), 0);
    EXPECT_FALSE(mixer->waiting(2));
    // Three tries of 'nada' and six of 'roto' leave one line each, so a sound repeated in play
    // cannot flood the log.
    EXPECT_EQ(linesAbout("Sound 'nada' is silent"), 1);
    EXPECT_EQ(linesAbout("Sound 'roto' is silent"), 1);
    // A good clip still plays afterwards.
    mixer->play(1, "A", clip("tono"), 1, false, 0);
    EXPECT_EQ(mixer->soundingChannels(1), 1);
}

TEST_F(Mixer, ADelayedPlayStartsWhenItsTimeComes) {
    mixer->play(1, "A", clip("tono"), 1, false, 0.5f);
    EXPECT_TRUE(mixer->waiting(1));
    EXPECT_EQ(mixer->soundingChannels(1), 0);
    // At 400 ms the half second is not over; the next move brings the clock to 600 ms and the play
    // is due.
    now += 400ms;
    mixer->update();
    EXPECT_EQ(mixer->soundingChannels(1), 0);
    now += 200ms;
    mixer->update();
    EXPECT_FALSE(mixer->waiting(1));
    EXPECT_EQ(mixer->soundingChannels(1), 1);
}

TEST_F(Mixer, StopAndANewPlayCancelAWaitingPlay) {
    mixer->play(1, "A", clip("tono"), 1, false, 0.5f);
    mixer->stop(1);
    mixer->play(2, "B", clip("tono"), 1, false, 0.5f);
    mixer->play(2, "B", clip("tono"), 1, false, 2.0f);  // replaces the first delay
    // One second is past both cancelled delays of 0.5 but short of the 2.0, so nothing sounds and
    // source 2 still waits.
    now += 1s;
    mixer->update();
    EXPECT_EQ(mixer->soundingChannels(1), 0);
    EXPECT_EQ(mixer->soundingChannels(2), 0);
    EXPECT_TRUE(mixer->waiting(2));
}

// SDL_mixer's full volume is 128, so the source's 0.5 gives 64, and a master of 0.5 makes that 32.
// The one-shot's 0.25 already includes the source's volume and is kept as a ratio, 0.25 / 0.5 =
// 0.5: 128 * 0.5 * 0.5 * 0.5 = 16. Raising the source to 1 doubles both channels.
TEST_F(Mixer, SourceOneShotAndMasterVolumesMultiply) {
    mixer->play(1, "A", clip("tono"), 0.5f, true, 0);
    int clipChannel = mixer->channelsOf(1).at(0);
    EXPECT_EQ(mixer->channelVolume(clipChannel), 64);
    mixer->setMasterVolume(0.5f);
    EXPECT_EQ(mixer->channelVolume(clipChannel), 32);
    mixer->playOneShot(1, "A", clip("tono"), 0.25f);  // half the source's volume
    int shotChannel = -1;
    // The source holds two channels here, so the one that is not the clip's is the one-shot's.
    for (int ch : mixer->channelsOf(1))
        if (ch != clipChannel) shotChannel = ch;
    ASSERT_GE(shotChannel, 0);
    EXPECT_EQ(mixer->channelVolume(shotChannel), 16);
    mixer->setVolume(1, 1.0f);  // the one-shot keeps its half on top
    EXPECT_EQ(mixer->channelVolume(clipChannel), 64);
    EXPECT_EQ(mixer->channelVolume(shotChannel), 32);
    mixer->setMasterVolume(0);
    EXPECT_EQ(mixer->channelVolume(clipChannel), 0);
}

// The fixture's mixer is already open, so this second one must be refused with a reason.
TEST_F(Mixer, OnlyOneMixerAtATime) {
    std::string error;
    EXPECT_FALSE(MixerAudioBackend::open(nullptr, nullptr, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(Mixer, ManySoundsAtOnceGetMoreChannels) {
    // SDL_mixer starts with 8 channels, so 48 sounds need more to be allocated. They loop, so none
    // ends before the count.
    for (engine::SoundSourceId s = 1; s <= 48; ++s) mixer->play(s, "S", clip("tono"), 1, true, 0);
    EXPECT_EQ(Mix_Playing(-1), 48);
}

TEST_F(Mixer, SourcesPlayThroughTheAudioService) {
    engine::Runtime rt;
    auto& assets = rt.service<engine::Assets>();
    assets.addClip(std::make_shared<engine::AudioClip>(clip("tono")), dir / "tono.wav");
    // The backend is shared with the service only for this test; the fixture keeps its own.
    std::shared_ptr<MixerAudioBackend> shared(mixer.get(), [](MixerAudioBackend*) {});
    rt.service<engine::Audio>().setBackend(shared);
    engine::AudioSource* source = nullptr;
    rt.loadSceneNow("T", [&](engine::Scene& s) {
        auto& o = rt.createObject("Radio", nullptr, &s);
        // Kept for use after the load; the object belongs to the scene, so the pointer is good
        // only while that stays loaded.
        source = &o.addComponent<engine::AudioSource>();
        source->clip = assets.clip("tono");
    });
    rt.frame(1 / 60.0f);
    source->play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    source->object().setActive(false);  // a source switched off stops
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Detached here so that the service no longer holds the backend when the fixture destroys it.
    rt.service<engine::Audio>().setBackend(nullptr);
}

// Stands outside the fixture, whose open mixer would itself make a second one fail.
TEST(MixerWithoutDevice, OpeningFailsWithAReason) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-sound-driver", 1);
    std::string error;
    auto mixer = MixerAudioBackend::open(nullptr, nullptr, error);
    // The variable is put back before any check, and removed if it was not set, so the tests after
    // this one see the driver they started with.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(mixer);
    EXPECT_NE(error.find("no sound"), std::string::npos) << error;
    // And a later attempt with a device works: the failure left nothing half open.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    mixer = MixerAudioBackend::open(nullptr, nullptr, error);
    EXPECT_TRUE(mixer) << error;
}

}  // namespace
}  // namespace refugio::window
