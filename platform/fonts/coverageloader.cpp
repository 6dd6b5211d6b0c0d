#include "platform/fonts/coverageloader.h"

#include <QMetaObject>

namespace ovalith::platform {

CoverageLoader::CoverageLoader(QObject* parent) : QObject(parent) {}

CoverageLoader::~CoverageLoader() { finishBuilding(); }

std::shared_ptr<const CoverageIndex> CoverageLoader::request() {
    if (m_index || m_building)
        return m_index;
    finishBuilding();
    m_building = true;
    m_builder = std::thread([this, generation = m_generation] {
        std::shared_ptr<const CoverageIndex> built = CoverageIndex::build();
        // Delivered on this object's thread; a posted call to an object deleted meanwhile is dropped.
        QMetaObject::invokeMethod(
            this, [this, built, generation] { arrive(built, generation); }, Qt::QueuedConnection);
    });
    return nullptr;
}

void CoverageLoader::finishBuilding() {
    if (m_builder.joinable())
        m_builder.join();
}

void CoverageLoader::fontsChanged() {
    finishBuilding();
    const bool used = m_index || m_building;
    m_index.reset();
    // An index still on its way was read before the change and is dropped when it arrives.
    m_building = false;
    ++m_generation;
    // What used the index wants it again.
    if (used)
        request();
}

void CoverageLoader::arrive(const std::shared_ptr<const CoverageIndex>& index, int generation) {
    if (generation != m_generation)
        return;
    finishBuilding();
    m_building = false;
    m_index = index;
    emit ready();
}

} // namespace ovalith::platform
