/*
 * Plays effects in a headless app and checks what they leave behind: objects named "Sound" at the
 * scene's root, plays on a recording audio device, and clips held by Resources. With the stored
 * sound switch off, the helper stops before it makes an object; otherwise it makes one and plays
 * the clip found for the effect's key. An effect without a clip still gets an object but plays
 * nothing. Objects go as the host is stepped, so tests count them before and after.
 */
#include "services/sound/SoundsHelper.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/sounds/SoundEffects.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "support/HeadlessApp.h"
#include "support/RecordingAudioDevice.h"

namespace {

using Sound = SoundsHelper::Sound;

class SoundsHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two of the tests empty Resources, so the effects are registered again before each test.
        RegisterSoundEffects();
        auto fresh = std::make_unique<rw::MemoryKeyValueStore>();
        store = fresh.get();
        rw::Device::SetStore(std::move(fresh));
        auto output = std::make_unique<rw::RecordingAudioDevice>();
        audio = output.get();
        rw::Audio::SetOutput(std::move(output));
        host.Load("Sounds", [](rw::Scene&) {});
    }
    // Looks at root objects only; a "Sound" object under a parent would not be counted.
    std::vector<rw::GameObject*> SoundObjects() {
        std::vector<rw::GameObject*> out;
        for (rw::Transform* root : host.scene().roots())
            if (root->gameObject().name == "Sound") out.push_back(&root->gameObject());
        return out;
    }

    HeadlessApp host;
    rw::MemoryKeyValueStore* store = nullptr;
    rw::RecordingAudioDevice* audio = nullptr;
};

TEST_F(SoundsHelperTest, PlaySoundMakesOneSoundObjectThatPlaysTheClipOnceAtThePitch) {
    SoundsHelper::PlaySound(Sound::POP, 1.5f);
    const auto objects = SoundObjects();
    ASSERT_EQ(objects.size(), 1u);
    const auto* source = objects[0]->GetComponent<rw::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    ASSERT_EQ(audio->plays.size(), 1u);
    // Compares the clips by pointer, so a second load has to hand back the same clip.
    EXPECT_EQ(audio->plays[0].clip, rw::Resources::Load<rw::AudioClip>("Sounds/pop"));
    EXPECT_FLOAT_EQ(audio->plays[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(audio->plays[0].volume, 1.0f);
}

// A played effect's object goes once its sound has played (slower at a lower pitch); a silent one goes at
// once. A roll's hundreds of effects do not pile up in the scene.
TEST_F(SoundsHelperTest, ASoundsObjectGoesOnceItHasPlayed) {
    const double seconds = rw::Resources::Load<rw::AudioClip>("Sounds/victory")->durationSeconds();
    SoundsHelper::PlaySound(Sound::VICTORY, 1.0f);
    SoundsHelper::PlaySound(Sound::VICTORY, 0.5f);
    // No member has the value 11, so this object gets no clip: it is the third one counted below
    // and is gone after a single frame.
    SoundsHelper::PlaySound(static_cast<Sound>(11), 1.0f);
    EXPECT_EQ(SoundObjects().size(), 3u);
    host.Frames(1);
    EXPECT_EQ(SoundObjects().size(), 2u);
    // At pitch 1 the clip takes `seconds`, at pitch 0.5 twice that. The extra 0.05 carries the
    // clock just past the first ending, and the next wait of `seconds` carries it past the second.
    host.Seconds(seconds + 0.05);
    EXPECT_EQ(SoundObjects().size(), 1u);
    host.Seconds(seconds);
    EXPECT_TRUE(SoundObjects().empty());
}

// Clips are made on their first load; made ahead, none is made when an effect first plays.
TEST_F(SoundsHelperTest, EveryClipMadeAheadIsTheOnePlayedAndNoneIsMadeAtPlay) {
    // Drops the real effects, so that the counting ones registered below are what gets loaded.
    rw::Resources::Clear();
    int made = 0;
    // A stand-in for each effect that counts its makings; "door" is left out, as a missing clip.
    const char* keys[] = {"get-diamond", "spawn-flag", "add-coin", "pick-up",    "take-picture",
                          "victory",     "inflate",    "twist",    "twist-fold", "pop"};
    for (const char* key : keys) {
        rw::Resources::RegisterLazy<rw::AudioClip>(std::string("Sounds/") + key, [&made] {
            ++made;
            return std::make_shared<const rw::AudioClip>();
        });
    }
    SoundsHelper::PrepareAll();
    EXPECT_EQ(made, 10);
    SoundsHelper::PlaySound(Sound::POP, 1.0f);
    SoundsHelper::PlaySound(Sound::VICTORY, 1.0f);
    SoundsHelper::PlaySound(Sound::DOOR, 1.0f);
    // Still the ten from PrepareAll: pop and victory were ready, and door has no maker, so three
    // calls give two plays.
    EXPECT_EQ(made, 10);
    ASSERT_EQ(audio->plays.size(), 2u);
    EXPECT_EQ(audio->plays[0].clip, rw::Resources::Load<rw::AudioClip>("Sounds/pop"));
}

TEST_F(SoundsHelperTest, WithSoundOffNothingIsMadeOrPlayed) {
    store->SetInt("SOUND_KEY", 0);
    // Counts the whole scene, not just objects named "Sound", so a stray object under another name
    // would show too.
    const int before = host.scene().objectCount();
    SoundsHelper::PlaySound(Sound::VICTORY, 1.0f);
    EXPECT_EQ(host.scene().objectCount(), before);
    EXPECT_TRUE(audio->plays.empty());
}

TEST_F(SoundsHelperTest, AValueOutsideTheEnumerationOrAMissingClipIsSilent) {
    for (int value : {11, -1, 1000})
        SoundsHelper::PlaySound(static_cast<Sound>(value), 1.0f);
    EXPECT_EQ(SoundsHelper::GetAudioClipByEnum(static_cast<Sound>(11)), nullptr);
    rw::Resources::Clear();
    SoundsHelper::PlaySound(Sound::DOOR, 1.0f);
    EXPECT_EQ(SoundsHelper::GetAudioClipByKey("door"), nullptr);
    EXPECT_TRUE(audio->plays.empty());
    // Three values outside the enumeration and the door without its clip; the host has not been
    // stepped since, so none has gone.
    EXPECT_EQ(SoundObjects().size(), 4u) << "the objects are made all the same";
}

TEST_F(SoundsHelperTest, EveryMemberPlaysTheClipOfItsKey) {
    const std::vector<std::pair<Sound, std::string>> keys = {
        {Sound::GET_DIAMOND, "get-diamond"},
        {Sound::SPAWN_FLAG, "spawn-flag"},
        {Sound::ADD_COIN, "add-coin"},
        {Sound::PICK_UP, "pick-up"},
        {Sound::DOOR, "door"},
        {Sound::TAKE_PICTURE, "take-picture"},
        {Sound::VICTORY, "victory"},
        {Sound::INFLATE, "inflate"},
        {Sound::TWIST, "twist"},
        {Sound::TWIST_FOLD, "twist-fold"},
        {Sound::POP, "pop"},
    };
    for (const auto& [sound, key] : keys) {
        const auto clip = SoundsHelper::GetAudioClipByEnum(sound);
        ASSERT_NE(clip, nullptr) << key;
        EXPECT_EQ(clip, rw::Resources::Load<rw::AudioClip>("Sounds/" + key));
        // Both lookups must give the very clip that Resources holds, not an equal copy.
        EXPECT_EQ(clip, SoundsHelper::GetAudioClipByKey(key));
    }
    EXPECT_EQ(SoundsHelper::GetAudioClipByKey("no-such-sound"), nullptr);
}

}  // namespace
