# Sources of voice/, part of velmo_core (paths relative to src/).
target_sources(velmo_core PRIVATE
    voice/Gender.h voice/Gender.cpp
    voice/MediaSamplePlayer.h voice/MediaSamplePlayer.cpp
    voice/MediaSamplePlayerBackend.h voice/MediaSamplePlayerBackend.cpp
    voice/SamplePlayer.h
    voice/SamplePlayerBackend.h
    voice/SelectedGenderVoice.h voice/SelectedGenderVoice.cpp
    voice/VoiceSelection.h voice/VoiceSelection.cpp
)
target_include_directories(velmo_core PRIVATE voice)
