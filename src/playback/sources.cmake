# Sources of playback/, part of the domain layer (paths relative to src/).
target_sources(velmo_domain PRIVATE
    playback/AudioCache.h playback/AudioCache.cpp
    playback/AudioPlayerManager.h playback/AudioPlayerManager.cpp
    playback/DownloadStorage.h playback/DownloadStorage.cpp
    playback/ListenBookkeeper.h playback/ListenBookkeeper.cpp
    playback/RecordingChoice.h playback/RecordingChoice.cpp
    playback/ResumePositions.h playback/ResumePositions.cpp
    playback/SleepPlayerSession.h playback/SleepPlayerSession.cpp
    playback/SleepTimer.h playback/SleepTimer.cpp
)
