// Sound files in and out: what the render writes reads back the same, and a
// publisher's recordings in the usual formats are measured correctly.

#include "zarvella/sound/wav_file.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "sound_files.hpp"
#include "temp_folder.hpp"
#include "zarvella/sound/levels.hpp"
#include "zarvella/sound/ogg_length.hpp"

namespace zarvella::sound {
namespace {

using testing::TempFolder;

// Covers zero, both signs and both ends of what a symmetric 16-bit render would use, so a slip in
// scaling or byte order shows.
TEST(WavFile, WhatIsWrittenReadsBackAsOurs) {
  TempFolder folder;
  Pcm pcm;
  pcm.samples = {0, 1000, -1000, 32767, -32767, 5};
  writeWav(folder / "beep.wav", pcm);
  const WavContents read = readWav(folder / "beep.wav");
  EXPECT_EQ(read.sampleRate, 44100);
  EXPECT_EQ(read.channels, 1);
  ASSERT_EQ(read.frames, pcm.samples.size());
  // The reader returns fractions of 32768, so multiplying gives back the integer that was written.
  for (std::size_t i = 0; i < pcm.samples.size(); ++i)
    EXPECT_FLOAT_EQ(read.samples[i] * 32768.0f, pcm.samples[i]) << i;
  // Marks a file that writeWav made. The hand-made files in the next test must read as false.
  EXPECT_TRUE(read.renderedHere);
  EXPECT_EQ(read.fullScaleSamples, 1u);  // 32767 is the top; -32767 is not the bottom
}

struct FormatCase {
  testing::WavLayout layout;
  const char* label;
};

// The same six samples go through each layout, so a decoder that scales one format wrongly shows
// up as a different peak.
TEST(WavFile, ReadsEveryCommonRecordingFormat) {
  const std::vector<FormatCase> formats = {{{1, 8, 1, 22050}, "8-bit"},
                                           {{1, 16, 2, 48000}, "16-bit stereo"},
                                           {{1, 24, 1, 44100}, "24-bit"},
                                           {{1, 32, 1, 44100}, "32-bit"},
                                           {{3, 32, 2, 44100}, "float"}};
  TempFolder folder;
  for (const FormatCase& format : formats) {
    const std::vector<double> samples = {0.0, 0.5, -0.5, 0.25, -0.25, 0.0};
    testing::writeFile(folder / "take.wav", testing::makeWav(format.layout, samples));
    const WavContents read = readWav(folder / "take.wav");
    EXPECT_FALSE(read.renderedHere) << format.label;
    EXPECT_EQ(read.sampleRate, format.layout.sampleRate) << format.label;
    // The samples are interleaved, so the six make 6 frames in mono and 3 in stereo.
    EXPECT_EQ(read.frames, samples.size() / static_cast<std::size_t>(format.layout.channels))
        << format.label;
    const Levels levels = measureLevels(read);
    // The loudest sample is 0.5, and 20 * log10(0.5) is -6.02 dB. The tolerance leaves room for
    // rounding in the coarser formats.
    EXPECT_NEAR(levels.peakDbfs, -6.02, 0.1) << format.label;
    EXPECT_FALSE(levels.clipped) << format.label;
    EXPECT_FALSE(levels.silent) << format.label;
  }
}

// One sample at each end of the range must count, hence 2. The negative one is written as the true
// bottom, -32768 in 16 bits, unlike the -32767 in the round trip above, which doesn't count.
TEST(WavFile, FullScaleIsFlaggedInEveryFormat) {
  TempFolder folder;
  // Channels and rate keep their defaults, mono at 44100 Hz.
  for (const testing::WavLayout& layout : {testing::WavLayout{1, 8}, testing::WavLayout{1, 16},
                                           testing::WavLayout{1, 24}, testing::WavLayout{3, 32}}) {
    testing::writeFile(folder / "loud.wav", testing::makeWav(layout, {0.1, 1.0, -1.0, 0.1}));
    EXPECT_EQ(readWav(folder / "loud.wav").fullScaleSamples, 2u) << layout.bits;
    EXPECT_TRUE(measureLevels(readWav(folder / "loud.wav")).clipped) << layout.bits;
  }
}

TEST(WavFile, SilenceIsSilent) {
  TempFolder folder;
  testing::writeFile(folder / "quiet.wav", testing::makeWav({}, std::vector<double>(1000, 0.0)));
  const Levels levels = measureLevels(readWav(folder / "quiet.wav"));
  EXPECT_TRUE(levels.silent);
  // A peak of 0 has no finite level in decibels, so code that uses peakDbfs must cope with
  // infinity.
  EXPECT_TRUE(std::isinf(levels.peakDbfs));
}

// The cases get further into the reader one after another: no bytes, a RIFF file of another kind,
// a WAVE with no chunks, then a complete file with an unsupported format tag or bit depth.
TEST(WavFile, BrokenFilesAreReportedByName) {
  TempFolder folder;
  const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> broken = {
      {{}, "not a WAV file"},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a WAV file"},
      {{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "has no format chunk"},
      {testing::makeWav({2, 16}, {0.0}), "its sample format is not"},
      {testing::makeWav({1, 12}, {0.0}), "its sample format is not"},
  };
  for (const auto& [bytes, problem] : broken) {
    testing::writeFile(folder / "bad.wav", bytes);
    try {
      readWav(folder / "bad.wav");
      // Reached only when readWav accepts the file. ADD_FAILURE doesn't leave the test, so the
      // remaining cases still run.
      ADD_FAILURE() << problem;
    } catch (const AudioFileError& error) {
      const std::string message = error.what();
      // Looks for the file name followed by the start of the problem, which leaves the rest of the
      // wording free.
      EXPECT_NE(message.find("bad.wav: " + problem), std::string::npos) << message;
    }
  }
  EXPECT_THROW(readWav(folder / "absent.wav"), AudioFileError);
}

TEST(WavFile, ACutOffRecordingKeepsWhatItHas) {
  TempFolder folder;
  std::vector<std::uint8_t> bytes = testing::makeWav({}, std::vector<double>(100, 0.25));
  // The file is 44 bytes of header and 200 of data. After the cut 100 bytes of data remain, while
  // the data chunk still claims 200, so the reader must go by what is there.
  bytes.resize(bytes.size() - 100);  // the last 50 samples lost
  testing::writeFile(folder / "cut.wav", bytes);
  EXPECT_EQ(readWav(folder / "cut.wav").frames, 50u);
}

struct OggCase {
  std::string codec;
  // The sample rate for Vorbis, the samples to skip at the start for Opus.
  std::uint32_t rateOrPreSkip;
  std::uint64_t granule;
  double lengthMs;
};

// Vorbis length is granule over rate: 22050 / 44100 is 500 ms. Opus takes off the pre-skip and
// counts at 48 kHz: (48312 - 312) / 48000 is 1000 ms.
TEST(OggLength, ReadsVorbisAndOpusLengthsFromTheHeaders) {
  const std::vector<OggCase> cases = {{"vorbis", 44100, 22050, 500},
                                      {"vorbis", 48000, 96000, 2000},
                                      {"opus", 312, 48312, 1000},
                                      {"opus", 0, 24000, 500}};
  TempFolder folder;
  for (const OggCase& c : cases) {
    testing::writeFile(folder / "take.ogg", testing::makeOgg(c.codec, c.rateOrPreSkip, c.granule));
    EXPECT_NEAR(oggLengthMs(folder / "take.ogg"), c.lengthMs, 1e-6) << c.codec << " " << c.granule;
  }
}

// The content is a well-formed WAV under an .ogg name, so the reader must judge by the bytes and
// not by the extension.
TEST(OggLength, NotAnOggIsReportedByName) {
  TempFolder folder;
  testing::writeFile(folder / "fake.ogg", testing::makeWav({}, {0.0, 0.1}));
  try {
    oggLengthMs(folder / "fake.ogg");
    FAIL();
  } catch (const AudioFileError& error) {
    EXPECT_NE(std::string(error.what()).find("fake.ogg: not an Ogg file"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace zarvella::sound
