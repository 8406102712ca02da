#pragma once

// The working list of candidate combinations with its one-level undo copy and the history of the
// cutting steps applied since it was built. Both buffers are flat arrays of five-byte records
// with a separate count; a cutting step rebuilds the list from the undo copy, five bytes at a time.

#include "model/draws_archive.h"
#include "model/game.h"
#include "settings/config.h"
#include "util/progress.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brevant::combs {

enum TGenMode { GenFull = 0, GenAnyOf = 1, GenOnlyFrom = 2, GenNoneOf = 3, GenFromFile = 4 };
inline constexpr int GenModeCount = 5;
// The item texts of the mode box, in mode order.
const char* GenModeText(int mode);

// Icons of the history rows.
enum THistoryImage { HistoryRollback = 11, HistoryKept = 12, HistoryRemoved = 13 };

struct TFilterHistoryRow {
    std::string Caption;
    std::string Values;
    int Count = 0;
    int Image = HistoryKept;
};

class TCombList {
public:
    TCombList() = default;

    // --- The list ------------------------------------------------------------------------------
    int CombCount() const { return m_count; }
    int Capacity() const { return static_cast<int>(m_list.size()); }
    const model::TCombRec* Data() const { return m_list.data(); }
    const model::TCombRec& operator[](int i) const { return m_list[static_cast<std::size_t>(i)]; }
    // Room for at least `capacity` entries in the list and its undo copy; count := `count`.
    void ReserveCombs(int capacity, int count);
    // Appends without growing checks beyond the reserved room (grows when needed).
    void Append(const model::TCombRec& comb);
    bool ContainsComb(const model::TCombRec& comb) const;

    // --- Generation and files ------------------------------------------------------------------
    // Builds the list from a mode and its parameter text. Interactive generation also clears the
    // history and the undo copy. brevant::Error carries
    // "Ошибка генерации файла комбинаций!\r\r<reason>"; the partial list stays. In file mode a
    // file that cannot be read does not fail the generation: the list keeps what was read and the
    // read error's message is returned for the caller to show (empty when all went well).
    std::string GenerateCombs(const settings::TGenerationParams& params, bool interactive,
                              util::TProgress& progress = util::NullProgress());
    // Replaces the list by the lines of a combinations file; lines that are not five numbers are
    // skipped. brevant::Error "Ошибка чтения файла \"<path>\"!\r\r<reason>"; entries read stay.
    void ReadCombsFile(const std::filesystem::path& path);
    // brevant::Error "Ошибка записи в файл \"<path>\"!\r\r<reason>".
    void WriteCombsFile(const std::filesystem::path& path) const;
    // Parses the text of a combinations file (UTF-8) into the list.
    void ReadCombsText(std::string_view text);

    // --- Undo -----------------------------------------------------------------------------------
    int UndoCount() const { return m_undoCount; }
    const model::TCombRec* UndoData() const { return m_undo.data(); }
    void SaveUndo(util::TProgress* status = nullptr);
    void RestoreUndo(util::TProgress* status = nullptr);
    void ClearUndo() { m_undoCount = 0; }

    // Rebuilds the list from the undo copy keeping the entries for which keep(comb) holds.
    // The caller has called SaveUndo just before (the cutting protocol).
    // Every entry is written and the count advanced by the answer: no branch to mispredict.
    template <typename Keep> void RebuildFromUndo(Keep&& keep) {
        ReserveCombs(m_undoCount, 0);
        model::TCombRec* out = m_list.data();
        const model::TCombRec* in = m_undo.data();
        int n = 0;
        for (int i = 0; i < m_undoCount; ++i) {
            out[n] = in[i];
            n += keep(in[i], i) ? 1 : 0;
        }
        m_count = n;
    }

    // The same in blocks: flags(combs, count, keep) sets keep[i] to 0 or 1 for a block of the
    // undo copy, so a caller answers a block at a time (one virtual call per block, not per
    // entry). The kept entries are packed without a branch; the count follows every block.
    static constexpr int RebuildBlock = 4096;
    template <typename Flags> void RebuildFromUndoBlocks(Flags&& flags) {
        ReserveCombs(m_undoCount, 0);
        model::TCombRec* out = m_list.data();
        const model::TCombRec* in = m_undo.data();
        std::uint8_t keep[RebuildBlock];
        int n = 0;
        for (int start = 0; start < m_undoCount; start += RebuildBlock) {
            const int count = std::min(RebuildBlock, m_undoCount - start);
            flags(in + start, count, keep);
            for (int i = 0; i < count; ++i) {
                out[n] = in[start + i];
                n += keep[i];
            }
            m_count = n;
        }
        m_count = n;
    }

    // --- Cutting steps --------------------------------------------------------------------------
    // Removes the combinations equal (as sets) to one of the last n known draws: the window ends
    // at the draws offset. Call SaveUndo first.
    void ExcludeLastDraws(const model::TDrawsArchive& archive, int n,
                          util::TProgress& progress = util::NullProgress());
    // Removes the rows whose indexes are given. Call SaveUndo first.
    void DeleteSelectedCombs(const std::vector<int>& rows,
                             util::TProgress& progress = util::NullProgress());

    // --- Clipboard and look-ups -----------------------------------------------------------------
    // The given rows in list order as "03 14 15 22 39" lines, each ended by CR LF.
    std::string CopyText(const std::vector<int>& rows) const;
    // Replaces the list by the lines of `text` (one combination per line; the line break after the
    // last line is ignored). On the first bad line the previous list comes back and brevant::Error
    // carries the line's message. Either way the undo copy ends empty. Returns the new count.
    int PasteText(std::string_view text);
    int UniqueNumbers() const;
    // Draw texts of the archive draws holding the same five numbers, newest first, at most 26.
    static std::vector<std::string> FindInDraws(const model::TDrawsArchive& archive,
                                                const model::TCombRec& comb);
    static std::string FindInDrawsMessage(const std::vector<std::string>& found);

    // --- History --------------------------------------------------------------------------------
    const std::vector<TFilterHistoryRow>& History() const { return m_history; }
    void ClearFilterHistory() { m_history.clear(); }
    void AddFilterHistory(bool removed, std::string caption, std::string values);
    void AddRollbackHistory();
    void RemoveLastHistoryRow();

    // "Комбинаций: %d" for the status bar.
    std::string CountText() const;

private:
    void Grow(std::vector<model::TCombRec>& buffer, std::size_t need);

    std::vector<model::TCombRec> m_list;
    int m_count = 0;
    std::vector<model::TCombRec> m_undo;
    int m_undoCount = 0;
    std::vector<TFilterHistoryRow> m_history;
};

} // namespace brevant::combs
