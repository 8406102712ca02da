/*
 * Builds lookup tables from a number to its class, one static builder per layout. Each builder
 * starts with a table full of NoClass and passes numbers from 1 up through Set, which also widens
 * the range of classes seen. A layout size that is not positive skips the loop, leaving every byte
 * without a class and the range empty.
 */
#include "stats/number_classes.h"

#include <algorithm>

namespace brevant::stats {

int ChannelCountOf(int channelSize) {
    // The channel of the highest number serves as the count, which relies on channels being
    // numbered from 1.
    return channelSize > 0 ? model::ChannelOf(model::MaxNumber, channelSize) : 0;
}

int MatrixColsOf(int matrixCols) {
    return std::clamp(matrixCols, 0, model::MaxNumber);
}

int MatrixRowsOf(int matrixCols) {
    const int cols = MatrixColsOf(matrixCols);
    return cols > 0 ? model::GroupCount(1, model::MaxNumber, cols) : 0;
}

TNumberClasses::TNumberClasses() {
    m_of.fill(NoClass);
}

void TNumberClasses::Set(int n, int cls) {
    m_of[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(cls);
    // High below low marks the empty range, so the first class sets both ends. Taking only the
    // minimum would keep the initial low of 1 when the first class is 5.
    if (m_high < m_low) {
        m_low = m_high = cls;
    } else {
        m_low = std::min(m_low, cls);
        m_high = std::max(m_high, cls);
    }
}

TNumberClasses TNumberClasses::Numbers() {
    TNumberClasses c;
    for (int n = 1; n <= model::MaxNumber; ++n)
        c.Set(n, n);
    return c;
}

TNumberClasses TNumberClasses::Channels(int channelSize) {
    TNumberClasses c;
    if (channelSize > 0)
        for (int n = 1; n <= model::MaxNumber; ++n)
            c.Set(n, model::ChannelOf(n, channelSize));
    return c;
}

TNumberClasses TNumberClasses::Columns(int matrixCols) {
    TNumberClasses c;
    if (const int cols = MatrixColsOf(matrixCols); cols > 0)
        for (int n = 1; n <= model::MaxNumber; ++n)
            c.Set(n, model::MatrixCol(n, cols));
    return c;
}

TNumberClasses TNumberClasses::Rows(int matrixCols) {
    TNumberClasses c;
    if (const int cols = MatrixColsOf(matrixCols); cols > 0)
        for (int n = 1; n <= model::MaxNumber; ++n)
            c.Set(n, model::MatrixRow(n, cols));
    return c;
}

TNumberClasses TNumberClasses::Segments(const model::TSegmentTable& table) {
    TNumberClasses c;
    // The segment table counts from 0, so number 1 reads entry 0 and number 39 reads entry 38.
    for (int n = 1; n <= model::MaxNumber; ++n)
        c.Set(n, table[static_cast<std::size_t>(n - 1)]);
    return c;
}

TGroupSet ChangedLayoutGroups(const settings::TConfigChanges& changes) {
    TGroupSet groups;
    groups.set(grpMatrix, changes.Matrix);
    groups.set(grpChannels, changes.Channels);
    groups.set(grpSegments, changes.Segments);
    return groups;
}

} // namespace brevant::stats
