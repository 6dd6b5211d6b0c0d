#pragma once

#include "platform/fonts/coverageindex.h"

#include <QObject>

#include <memory>
#include <thread>

namespace ovalith::platform {

// Builds the coverage index on a thread of its own the first time it is asked for, so that the
// window goes on taking input meanwhile, and reports when it is ready. Fonts added to the program
// make it build again at the next request.
class CoverageLoader : public QObject {
    Q_OBJECT

public:
    explicit CoverageLoader(QObject* parent = nullptr);
    ~CoverageLoader() override;

    // The index, or none while it is not ready; a request starts building it.
    std::shared_ptr<const CoverageIndex> index() const { return m_index; }
    std::shared_ptr<const CoverageIndex> request();
    bool building() const { return m_building; }
    // Waits for a build under way: fontconfig's list of fonts must not change while it is read.
    void finishBuilding();
    // The fonts fontconfig knows changed: the index goes, and is built anew at once where it was
    // asked for before, else at the next request.
    void fontsChanged();

signals:
    void ready();

private:
    void arrive(const std::shared_ptr<const CoverageIndex>& index, int generation);

    std::shared_ptr<const CoverageIndex> m_index;
    std::thread m_builder;
    bool m_building = false;
    // Counts the changes of the fonts: an index read before the last one is dropped.
    int m_generation = 0;
};

} // namespace ovalith::platform
