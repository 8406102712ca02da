#pragma once

// The draw-dependent views that RefreshViews recomputes, in the order they joined.

#include <vector>

namespace brevant::gui {

class TRefreshableView {
public:
    virtual ~TRefreshableView() = default;
    // Only a view the user can see is recomputed.
    virtual bool IsViewVisible() const = 0;
    // True when the view's own key (archive length, offset, window length...) has changed.
    virtual bool IsViewStale() const = 0;
    virtual void RecomputeView() = 0;
};

class TViewRegistry {
public:
    void Add(TRefreshableView* view);
    void Remove(TRefreshableView* view);
    // Recomputes every visible view that is stale, or every visible view when `force`.
    // Nothing happens while refreshing is suspended.
    void Refresh(bool force);
    void SetSuspended(bool suspended) { m_suspended = suspended; }
    bool IsSuspended() const { return m_suspended; }
    int Count() const { return static_cast<int>(m_views.size()); }

private:
    std::vector<TRefreshableView*> m_views;
    bool m_suspended = false;
};

} // namespace brevant::gui
