#include "gui/view_registry.h"

#include <algorithm>

namespace brevant::gui {

void TViewRegistry::Add(TRefreshableView* view) {
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void TViewRegistry::Remove(TRefreshableView* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void TViewRegistry::Refresh(bool force) {
    if (m_suspended) return;
    // A copy: a view may leave the registry while another recomputes; one that left is skipped.
    const auto views = m_views;
    for (TRefreshableView* view : views) {
        if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) continue;
        if (view->IsViewVisible() && (force || view->IsViewStale())) view->RecomputeView();
    }
}

} // namespace brevant::gui
