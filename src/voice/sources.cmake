# Sources of voice/, part of the domain layer (paths relative to src/).
target_sources(velmo_domain PRIVATE
    voice/Gender.h voice/Gender.cpp
    voice/MediaSamplePlayer.h voice/MediaSamplePlayer.cpp
    voice/MediaSamplePlayerBackend.h voice/MediaSamplePlayerBackend.cpp
    voice/SamplePlayer.h
    voice/SamplePlayerBackend.h
    voice/SelectedGenderVoice.h voice/SelectedGenderVoice.cpp
    voice/VoiceSelection.h voice/VoiceSelection.cpp
)
