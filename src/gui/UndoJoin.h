// The undo steps of the source editor that a keyword rewrite joins, so that
// one undo takes back a finished word together with its typing and nothing
// older.
#pragma once

#include <QString>
#include <QTextCursor>

#include <vector>

class QTextDocument;

namespace orv {

// Letters of one keyword written as the keyword table lists them: the same
// number of characters, so no place in the text moves.
struct CaseRewrite {
    int position;
    QString text;
};

// Qt records a typed or deleted character outside any edit block and merges a
// run of them into one undo step, which no later edit block can join. So a
// rewrite takes the steps since its words' first edit back and makes them
// again, with the rewrite, as one edit block. Qt's count of undo steps counts
// the commands inside a block, so the steps are taken back one undo at a time
// down to a mark, and only the stretch of text they changed is made again.
class CUndoJoin {
public:
    explicit CUndoJoin(QTextDocument& doc) : m_doc(doc) {}

    // After a load, an undo or a redo: the steps before are not ours to join,
    // and a rewrite that follows is an undo step of its own.
    void Forget();
    // The user's edit that changed [first, last] has been recorded. `begins`
    // when it starts the steps a later rewrite joins: nothing was waiting to
    // be finished before it.
    void Edited(int first, int last, bool begins);
    // Takes the steps since the mark back, applies `alone` (places in the
    // text as it stands) to the text before them as an undo step of its own,
    // and makes the steps again with `with` as one undo step, which starts
    // where they start. An edit that follows before new steps begin joins
    // that step. A rewrite of `alone` inside the text the steps changed goes
    // with them.
    void Join(std::vector<CaseRewrite> alone, std::vector<CaseRewrite> with);

private:
    int Steps() const;
    void Span(int first, int last);
    void Apply(QTextCursor& cursor, const std::vector<CaseRewrite>& rewrites);

    QTextDocument& m_doc;
    // The undo steps at the mark: a join takes back every step above it.
    int m_mark = 0;
    // The undo steps after the last edit seen, to tell an edit Qt merged into
    // its newest step from one that made new steps.
    int m_seen = 0;
    // The text the steps above the mark changed, as a selection that later
    // edits move along; null when they changed none.
    QTextCursor m_span;
    // The span holds every change of Qt's newest step too, so that an edit
    // merged into it may take that step back with it.
    bool m_newestSpanned = false;
};

} // namespace orv
