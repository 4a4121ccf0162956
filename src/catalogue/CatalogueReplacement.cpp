#include "catalogue/CatalogueReplacement.h"

#include "catalogue/AudioStory.h"
#include "catalogue/PersistenceController.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"
#include "platform/random/SecureRandom.h"

#include <algorithm>
#include <future>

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

// A type's categories in the order they are written: highest rank first, equal
// ranks in their document order.
std::vector<const CategoryData *> categoriesByRank(const TypeData &type)
{
    std::vector<const CategoryData *> ordered;
    ordered.reserve(type.categories.size());
    for (const CategoryData &category : type.categories)
        ordered.push_back(&category);
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const CategoryData *a, const CategoryData *b) { return a->category.rank > b->category.rank; });
    return ordered;
}

// The lists' order from the records, the items taken as they are written.
TypeLists::Order listOrderOf(const std::vector<TypeData> &types)
{
    QList<QString> typeNames;
    QList<QString> titles;
    for (const TypeData &type : types) {
        for (const CategoryData *category : categoriesByRank(type)) {
            for (const AudioStoryData &story : category->audio_stories) {
                typeNames.append(type.type_name);
                titles.append(story.title);
            }
        }
    }
    return TypeLists::Order::of(typeNames, titles);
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
    // are done here, the order sorted from the records while the rows are written.
    auto listOrder = std::async(std::launch::async, [&types] { return listOrderOf(types); });
    QList<AudioStory *> inserted;
    Outcome outcome = replaceIn(*m_context, types, &inserted);
    const TypeLists::Order order = listOrder.get();
    if (outcome.stored) {
        // The order's positions are those of every record's item, written one row each.
        outcome.lists
            = order.itemCount == inserted.size() ? order.applyTo(inserted) : TypeLists::of(inserted);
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

        for (const CategoryData *categoryData : categoriesByRank(typeData)) {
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
