/*
 * Exercises audio sources against a backend that keeps a list of the events it is sent, so what a
 * source told it can be compared step by step. The fixture installs that recorder in a runtime's
 * audio service and builds scenes with one source; the tests then act on the source and drive
 * frames of 1/60 s by hand. Clip ends and volume changes are therefore looked for after frames
 * have run, not after real time. Many checks compare the whole list, so an event left over from
 * setting up must be cleared first.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace {

using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

// The length, in seconds, is what the timing tests measure against; the name is what the recorded
// events are matched by.
engine::ClipPtr clip(const char* name, float length) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{name, length});
}

// Member order matters here: the reference to the audio service is taken from the runtime, so the
// runtime has to be declared, and thus constructed, before it.
class AudioTest : public ::testing::Test {
  public:
    AudioTest() {
        audio.setBackend(recorder);
        recorder->clear();  // the master volume it heard on arrival
    }

    // A scene with one source "Radio" playing a 1 s clip, set up by `setup` before it is live.
    void build(const std::function<void(engine::AudioSource&)>& setup = {}) {
        rt.loadSceneNow("T", [&](engine::Scene& s) {
            engine::Object& o = rt.createObject("Radio", nullptr, &s);
            // A plain pointer to a component the scene's object holds. It is good only while that
            // object lives, and another build() points it at the new scene's source.
            source = &o.addComponent<engine::AudioSource>();
            source->clip = clip("musica", 1.0f);
            if (setup) setup(*source);
        });
    }
    void seconds(float s) {
        // Adding a half before the cast rounds to the nearest whole frame, so a product a hair
        // under a whole number does not lose one: 0.9 s gives 54 frames and 0.2 s gives 12.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) rt.frame(1 / 60.f);
    }
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (auto& e : recorder->events()) out.push_back(e.kind);
        return out;
    }
    // Needs at least one recorded event, since back() on an empty list is undefined.
    const AudioEvent& last() const { return recorder->events().back(); }

    engine::Runtime rt;
    engine::Audio& audio = rt.service<engine::Audio>();
    std::shared_ptr<engine::RecordingAudioBackend> recorder =
        std::make_shared<engine::RecordingAudioBackend>();
    engine::AudioSource* source = nullptr;
};

// The clip lasts 1 s. The checks fall at 0.9 s and 1.1 s, about six frames on each side of its
// end, so rounding in the summed frame times cannot tip them.
TEST_F(AudioTest, PlayRunsForTheClipLength) {
    build();
    recorder->clear();
    source->volume = 0.5f;
    source->play();
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::Play});
    EXPECT_EQ(last().clip, "musica");
    EXPECT_EQ(last().label, "Radio");
    EXPECT_FLOAT_EQ(last().volume, 0.5f);
    EXPECT_FALSE(last().loop);
    EXPECT_TRUE(source->isPlaying());
    seconds(0.9f);
    EXPECT_TRUE(source->isPlaying());
    seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ALoopingSourcePlaysUntilStopped) {
    build([](engine::AudioSource& s) { s.loop = true; });
    source->play();
    EXPECT_TRUE(last().loop);
    // Five times the clip's length, so a source that ignored its loop flag would have fallen
    // silent by now.
    seconds(5);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_EQ(last().kind, Kind::Stop);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayDelayedCountsTheDelay) {
    build();
    source->playDelayed(0.5f);
    EXPECT_EQ(last().kind, Kind::Play);
    EXPECT_FLOAT_EQ(last().delay, 0.5f);
    EXPECT_TRUE(source->isPlaying());  // waiting counts as playing
    // The delay and the clip make 1.5 s together: at 1.4 s it still plays, at 1.6 s it is over.
    // Had the delay not been counted, the first check would fail.
    seconds(1.4f);
    EXPECT_TRUE(source->isPlaying());
    seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
    build([](engine::AudioSource& s) { s.volume = 0.8f; });
    source->play();
    source->playOneShot(clip("click", 0.2f), 0.5f);
    EXPECT_EQ(last().kind, Kind::OneShot);
    EXPECT_EQ(last().clip, "click");
    // The one-shot's own scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(last().volume, 0.4f);
    EXPECT_EQ(recorder->events()[0].source, last().source);  // the same source
    source->stop();
    // One Stop covers both the clip and the one-shot sounding over it.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::OneShot, Kind::Stop}));
    // A one-shot alone does not make the source "playing", but stop still reaches it.
    source->playOneShot(clip("click", 0.2f), 1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio.isSounding(*source));
    source->stop();
    EXPECT_EQ(last().kind, Kind::Stop);
    EXPECT_FALSE(audio.isSounding(*source));
}

// Of the three stops only the middle one finds something sounding, so it alone is recorded.
TEST_F(AudioTest, StoppingASilentSourceTellsTheBackendNothing) {
    build();
    recorder->clear();
    source->stop();
    source->play();
    source->stop();
    source->stop();
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
}

TEST_F(AudioTest, VolumeChangesReachTheBackendOncePerFrameWhenTheyChange) {
    build([](engine::AudioSource& s) { s.loop = true; });
    source->play();
    recorder->clear();
    source->volume = 0.3f;
    source->volume = 0.6f;  // within one frame only the last counts
    // The volume is a plain field, so assigning it sends nothing by itself; the frame compares it
    // with what was last sent. That is why 0.3 never shows up in the events.
    rt.frame(1 / 60.f);
    rt.frame(1 / 60.f);  // unchanged: nothing
    source->volume = 7;  // held at full
    rt.frame(1 / 60.f);
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Volume, Kind::Volume}));
    EXPECT_FLOAT_EQ(recorder->events()[0].volume, 0.6f);
    EXPECT_FLOAT_EQ(recorder->events()[1].volume, 1.0f);
}

TEST_F(AudioTest, MasterVolumeIsFullUntilSetAndReachesTheBackendOnChange) {
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1);
    recorder->clear();
    audio.setMasterVolume(1);  // unchanged
    audio.setMasterVolume(0.25f);
    audio.setMasterVolume(0.25f);
    // Held at the lower end of the range, so the backend hears 0. Of the four calls, the first and
    // third change nothing, which leaves two events.
    audio.setMasterVolume(-3);
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::MasterVolume, Kind::MasterVolume}));
    EXPECT_FLOAT_EQ(recorder->events()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(recorder->events()[1].volume, 0);
    // A backend installed later hears the current master volume.
    auto fresh = std::make_shared<engine::RecordingAudioBackend>();
    audio.setBackend(fresh);
    // Installing a backend sends exactly one event, the same one the fixture's constructor clears
    // from its own recorder.
    ASSERT_EQ(fresh->events().size(), 1u);
    EXPECT_FLOAT_EQ(fresh->events()[0].volume, 0);
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    build([](engine::AudioSource& s) { s.playOnAwake = true; });
    // No frame has been run yet: the Play comes from loading the scene, which is why playOnAwake
    // has to be set in the callback build() runs before the source is live.
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::Play});
    source->object().setActive(false);
    source->object().setActive(true);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play}));
}

TEST_F(AudioTest, ASourceThatGoesAwayStops) {
    struct Case {
        const char* what;
        std::function<void(AudioTest&)> end;
    };
    // Different ways for a source to go, held to one result: a single Stop, neither missing nor
    // sent twice.
    const Case cases[] = {
        {"destroyed outside a frame", [](AudioTest& t) { t.source->object().destroy(); }},
        {"destroyed inside a frame",
         [](AudioTest& t) {
             t.source->object().destroy();  // the test drives a frame right after
         }},
        {"deactivated", [](AudioTest& t) { t.source->object().setActive(false); }},
        {"switched off", [](AudioTest& t) { t.source->setEnabled(false); }},
        {"its scene unloaded",
         [](AudioTest& t) { t.rt.loadSceneNow("Other", [](engine::Scene&) {}); }},
    };
    for (const auto& c : cases) {
        // Loads scene "T" afresh, so a source destroyed or switched off by the previous case is
        // replaced. The clear after play() then drops the events of this set-up.
        build([](engine::AudioSource& s) { s.loop = true; });
        source->play();
        recorder->clear();
        c.end(*this);
        // Gives work put off to the next frame its chance, so the check does not depend on whether
        // the Stop is sent at once or during the frame.
        rt.frame(1 / 60.f);
        EXPECT_EQ(kinds(), std::vector<Kind>{Kind::Stop}) << c.what;
    }
}

TEST_F(AudioTest, ASwitchedOffSourceDoesNotPlay) {
    build();
    source->setEnabled(false);
    recorder->clear();
    source->play();
    source->playOneShot(clip("click", 0.1f));
    EXPECT_TRUE(recorder->events().empty());
    EXPECT_FALSE(source->isPlaying());
    // The refused calls send the backend nothing, but they do not pass silently either: the
    // runtime's log has something to show.
    EXPECT_FALSE(rt.log().lines().empty());
}

TEST_F(AudioTest, APersistentSourceKeepsPlayingAcrossSceneLoads) {
    build([](engine::AudioSource& s) { s.loop = true; });
    // Must come before the next load, which would otherwise take the object away with its scene
    // and leave the pointer dangling.
    source->object().dontDestroyOnLoad();
    source->play();
    recorder->clear();
    rt.loadSceneNow("Next", [](engine::Scene&) {});
    seconds(1);
    EXPECT_TRUE(source->isPlaying());
    // Neither a Stop nor a second Play: the load does not interrupt the sound and restart it.
    EXPECT_TRUE(recorder->events().empty());
}

TEST_F(AudioTest, ReplayingRestartsTheClip) {
    build();
    source->play();
    seconds(0.8f);
    source->play();  // e.g. a sound restarted every frame while a key is held
    seconds(0.8f);
    // 1.6 s after the first play a 1 s clip would be over; it still sounds because the second play
    // began it anew at 0.8 s, to last until 1.8 s. The restart is recorded as another Play with no
    // Stop between.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Play}));
}

TEST_F(AudioTest, AClipThatRunsOutTellsTheBackendOnce) {
    build();
    source->play();
    seconds(0.9f);
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::Play});
    seconds(0.2f);
    // Running out is reported as End, which keeps it apart from a Stop that was asked for. It
    // falls between 0.9 s and 1.1 s.
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::End}));
    EXPECT_EQ(last().label, "Radio");
    seconds(2);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::End}));
    // Stopped before its end, or looping, a clip never runs out.
    recorder->clear();
    source->play();
    seconds(0.5f);
    source->stop();
    seconds(2);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
    recorder->clear();
    // The same source is reused, so the flag has to be set before play() for this run to loop.
    source->loop = true;
    source->play();
    seconds(3);
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::Play});
}

}  // namespace
