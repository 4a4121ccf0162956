#include "catalogue/CatalogueReplacement.h"

#include "catalogue/AudioStory.h"
#include "catalogue/PersistenceController.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"
#include "platform/random/SecureRandom.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A failed save is reported and its changes dropped, as every store user does.
bool save(ObjectContext &context, CatalogueReplacement::Outcome &outcome)
{
    QString error;
    if (context.save(&error))
        return true;
    outcome.consoleLines.append(u"Failed to save context: "_s + error);
    context.discardChanges();
    return false;
}

} // namespace

CatalogueReplacement::Outcome CatalogueReplacement::replaceIn(
    ObjectContext &context, const std::vector<TypeData> &types, QList<AudioStory *> *inserted)
{
    // Deleting the old catalogue and inserting the new one is one transaction: the
    // store never holds two catalogues, or half of one. Row ids are never reused
    // (the tables count them up), so no new row takes the id of an old row whose
    // object another context still holds.
    Outcome outcome;
    ObjectContext::Batch batch(context, ObjectContext::ReferenceChecks::AtCommit);
    if (!batch.isOpen()) {
        outcome.consoleLines.append(u"Failed to save context: "_s + batch.errorString());
        return outcome;
    }
    QString error;
    const auto deleted = context.batchDelete(Type::description(), &error);
    if (!deleted) {
        outcome.consoleLines.append(u"Failed to delete all data: "_s + error);
        return outcome;
    }
    outcome.consoleLines.append(u"Successfully deleted all records for "_s + Type::description().name);
    if (!insertCatalogue(types, context, outcome, inserted))
        return outcome;
    if (!batch.commit(&error)) {
        outcome.consoleLines.append(u"Failed to save context: "_s + error);
        return outcome;
    }
    outcome.stored = true;
    outcome.deletedTypeRows = *deleted;
    return outcome;
}

CatalogueReplacement::CatalogueReplacement(QString storePath, QThread *receiver)
    : m_storePath(std::move(storePath))
    , m_receiver(receiver)
{
}

CatalogueReplacement::~CatalogueReplacement()
{
    m_context.reset();
}

CatalogueReplacement::Outcome CatalogueReplacement::run(const std::vector<TypeData> &types)
{
    // The main thread opened and upgraded the file; this connection only writes.
    QString error;
    if (!m_connection.isOpen() && !m_connection.open(m_storePath, &error)) {
        Outcome outcome;
        outcome.consoleLines.append(u"Failed to save context: "_s + error);
        return outcome;
    }
    if (!m_context)
        m_context = std::make_unique<ObjectContext>(m_connection, PersistenceController::entities());
    // Making the objects and ordering them is most of the work of showing them: both
    // are done here.
    QList<AudioStory *> inserted;
    Outcome outcome = replaceIn(*m_context, types, &inserted);
    if (outcome.stored) {
        outcome.lists = TypeLists::of(inserted);
        outcome.objects = m_context->handOver(m_receiver);
    }
    return outcome;
}

bool CatalogueReplacement::insertCatalogue(const std::vector<TypeData> &types, ObjectContext &context,
    Outcome &outcome, QList<AudioStory *> *inserted)
{
    // Every record gets a new identity: drawn in one go, not one system call each.
    const QList<QUuid> identities = SecureRandom::uuids(recordCount(types));
    auto nextIdentity = identities.cbegin();

    for (const TypeData &typeData : types) {
        auto *type = context.insertNew<Type>();
        type->setUuid(*nextIdentity++);
        type->setId(qint16(typeData.type_id));
        type->setName(typeData.type_name);
        if (!save(context, outcome))
            return false;

        // Highest rank first; equal ranks keep their document order.
        std::vector<const CategoryData *> ordered;
        ordered.reserve(typeData.categories.size());
        for (const CategoryData &category : typeData.categories)
            ordered.push_back(&category);
        std::stable_sort(ordered.begin(), ordered.end(),
            [](const CategoryData *a, const CategoryData *b) { return a->category.rank > b->category.rank; });

        for (const CategoryData *categoryData : ordered) {
            auto *category = context.insertNew<SubCategory>();
            category->setUuid(*nextIdentity++);
            category->setId(categoryData->category.id);
            category->setTitle(categoryData->category.title);
            category->setImage(categoryData->category.image);
            category->setRank(qint16(categoryData->category.rank));
            category->setType(type);
            if (!save(context, outcome))
                return false;

            for (const AudioStoryData &storyData : categoryData->audio_stories) {
                auto *story = context.insertNew<AudioStory>();
                story->setUuid(*nextIdentity++);
                story->setId(qint16(storyData.id));
                story->setTitle(storyData.title);
                story->setImage(storyData.image);
                story->setAudio(u""_s);
                story->setAudioDuration(u""_s);
                story->setMaleAudio(storyData.maleAudioURL);
                story->setMaleDuration(storyData.maleDuration);
                story->setFemaleAudio(storyData.femaleAudioURL);
                story->setFemaleDuration(storyData.femaleDuration);
                story->setCategory(category);
                // In row order, as a fetch of the store returns them.
                if (inserted)
                    inserted->append(story);
                // Inside the batch this writes the row; the commit is once.
                if (!save(context, outcome))
                    return false;
            }
        }
    }
    return save(context, outcome);
}
