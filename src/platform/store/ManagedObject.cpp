/*
 * Queues a stored object with its context on the first change after each save.
 */
#include "platform/store/ManagedObject.h"

#include "platform/store/ObjectContext.h"

ManagedObject::ManagedObject(QObject *parent)
    : QObject(parent)
{
}

void ManagedObject::willChange()
{
    if (m_state == State::Persistent) {
        m_state = State::Updated;
        if (m_context)
            m_context->markUpdated(this);
    }
}
