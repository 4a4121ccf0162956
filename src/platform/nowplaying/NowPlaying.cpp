/*
 * Keeps the now-playing record and a table of command states: setters store a value and signal
 * listeners where one is needed, while dispatch carries a system control's request back to the
 * installed handler.
 */
#include "platform/nowplaying/NowPlaying.h"

NowPlaying::NowPlaying(QObject *parent)
    : QObject(parent)
{
}

void NowPlaying::setInfo(std::optional<Info> info)
{
    // Signals even when the new record equals the old one, so listeners compare for themselves.
    m_info = std::move(info);
    emit infoChanged();
}

void NowPlaying::setVolume(double volume)
{
    if (m_volume == volume)
        return;
    m_volume = volume;
    emit volumeChanged();
}

void NowPlaying::reportSeek(double seconds)
{
    emit seeked(seconds);
}

void NowPlaying::setHandler(Command command, Handler handler)
{
    // A missing entry is created disabled, so a handler alone does not make its command work.
    m_commands[command].handler = std::move(handler);
}

void NowPlaying::setEnabled(Command command, bool enabled)
{
    CommandState &state = m_commands[command];
    if (state.enabled == enabled)
        return;
    state.enabled = enabled;
    emit commandsChanged();
}

bool NowPlaying::isEnabled(Command command) const
{
    return m_commands.value(command).enabled;
}

void NowPlaying::setPreferredIntervals(Command command, QList<double> seconds)
{
    m_commands[command].preferredIntervals = std::move(seconds);
}

QList<double> NowPlaying::preferredIntervals(Command command) const
{
    return m_commands.value(command).preferredIntervals;
}

NowPlaying::CommandResult NowPlaying::dispatch(const Event &event)
{
    // A copy, so a handler may replace itself while it runs.
    const CommandState state = m_commands.value(event.command);
    if (!state.enabled || !state.handler)
        return CommandResult::CommandFailed;
    return state.handler(event);
}
