/*
 * Shows the class report as a table with a text below it, and saves its CSV. The constructor
 * builds everything hidden; draw then sets what is visible for the given screen, moves the focus
 * and calls fill, which rebuilds the table only for a new reading. The data stays with the
 * controller's ClassKeeper, and the two pills only emit signals, so the owner decides what a click
 * does.
 */
#include "classscreen.h"

#include "buttonfaces.h"
#include "classkeeper.h"
#include "classscreentexts.h"
#include "designfonts.h"
#include "designlayout.h"
#include "pill.h"
#include "shownlabel.h"
#include "theme.h"
#include "trainercontroller.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableWidget>

ClassScreen::ClassScreen(QWidget &window, const Theme &theme)
    : QObject(&window)
    , m_window(window)
    , m_theme(theme)
{
    m_panel = new QWidget(&window);
    m_panel->setObjectName(QStringLiteral("pnClass"));
    m_panel->setGeometry(Design::StatisticsArea);
    m_table = new QTableWidget(m_panel);
    m_table->setObjectName(QStringLiteral("tbClass"));
    m_table->setAccessibleName(QStringLiteral("Класс: кандидаты по билетам"));
    m_table->setGeometry(Design::ClassTable);
    m_table->setFont(Design::reportFont());
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table instead of stepping through its cells.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_hardest = placeLabel(new QLabel(m_panel), QStringLiteral("lbClassHardest"), Design::ClassHardest,
        Design::statisticsFont(), Ink::Plain, theme);
    m_hardest->setWordWrap(true);
    m_panel->hide();

    m_toggle = new Pill(window, QStringLiteral("lbClass"), Design::ClassButton, theme);
    m_toggle->setFace(ButtonFaces::OpenClass);
    m_save = new Pill(window, QStringLiteral("lbSaveClassCsv"), Design::HardestButton, theme);
    m_save->setFace(ButtonFaces::SaveClassCsv);
    connect(m_toggle, &Pill::clicked, this, &ClassScreen::toggleClicked);
    connect(m_save, &Pill::clicked, this, &ClassScreen::saveClicked);
    // The pills lie outside the panel, so hiding the panel does not hide them.
    m_toggle->hide();
    m_save->hide();
}

void ClassScreen::draw(const TrainerController &controller, Screen screen)
{
    const bool shown = screen == Screen::Class;
    const ClassKeeper &keeper = controller.classroom();
    m_toggle->setVisible(shown || (screen == Screen::Statistics && keeper.teacher()));
    m_toggle->setFace(shown ? ButtonFaces::CloseClass : ButtonFaces::OpenClass);
    // Offered only when a finished reading has left some CSV to save.
    m_save->setVisible(shown && !keeper.reading() && !keeper.lastReading().csv.isEmpty());
    // Must be read before setVisible, as the focus moves only when the panel appears or
    // disappears. Otherwise each redraw would take the keyboard from whatever holds it.
    const bool wasShown = m_panel->isVisible();
    m_panel->setVisible(shown);
    if (!shown) {
        if (wasShown)
            m_window.setFocus();
        return;
    }
    // On the ground, like the report, in the theme of the moment.
    QPalette palette = m_theme.dialogPalette(QApplication::palette(m_table));
    // The palette starts from the application's, not the table's own, so colours set by an earlier
    // draw do not carry over.
    palette.setColor(QPalette::Base, m_theme.ground);
    palette.setColor(QPalette::Text, m_theme.text);
    m_table->setPalette(palette);
    if (!wasShown)
        m_table->setFocus();
    fill(controller);
}

void ClassScreen::fill(const TrainerController &controller)
{
    const ClassKeeper &keeper = controller.classroom();
    const ClassLink::Reading &reading = keeper.lastReading();
    // While a reading is under way the old rows are removed. Forgetting m_filled makes the next
    // result count as new, even at the same address and with as many candidates.
    if (keeper.reading()) {
        m_table->clear();
        m_table->setRowCount(0);
        m_table->setColumnCount(0);
        m_hardest->setText(ClassReadingText);
        m_filled = nullptr;
        return;
    }
    // A new reading only: redrawing the same keeps the cell the teacher is on.
    if (m_filled == &reading && m_filledCount == reading.report.candidates.size())
        return;
    // Kept for comparison only and never dereferenced.
    m_filled = &reading;
    m_filledCount = int(reading.report.candidates.size());
    const ClassReport &report = reading.report;
    const QList<ClassColumn> columns = classColumns(report);
    // With no columns all_of is true without calling the lambda, so first() is not reached on an
    // empty list.
    const bool oneBank = std::all_of(columns.cbegin(), columns.cend(),
        [&](const ClassColumn &column) { return column.bankName == columns.first().bankName; });
    // The headings and each row's values are built in the same order: name, tests, then one per
    // column. Three ticket columns make five of each, so headings[col] below stays in range.
    QStringList headings {ClassCandidateHeading, ClassTestsHeading};
    for (const ClassColumn &column : columns)
        headings << classColumnHeading(column, oneBank);
    m_table->clear();
    // The column count must be set before the labels, since labels beyond it are ignored.
    m_table->setColumnCount(int(headings.size()));
    m_table->setRowCount(int(report.candidates.size()));
    m_table->setHorizontalHeaderLabels(headings);
    for (int row = 0; row < report.candidates.size(); ++row) {
        const CandidateReport &candidate = report.candidates[row];
        const QString name = QStringLiteral("%1 (%2)").arg(candidate.candidate, candidate.group);
        QStringList values {name, classTestsCell(candidate)};
        for (const ClassColumn &column : columns)
            values << classTicketCell(candidate, column);
        for (int col = 0; col < values.size(); ++col) {
            auto *item = new QTableWidgetItem(values[col]);
            // A screen reader hears the candidate and the heading along with the value, as a bare
            // cell would say too little; the first column is already the name.
            item->setData(Qt::AccessibleTextRole, col == 0 ? name : classCellSaid(name, headings[col], values[col]));
            // The table takes ownership of the item.
            m_table->setItem(row, col, item);
        }
    }
    m_table->resizeColumnsToContents();
    // Gives the arrow keys a cell to start from.
    if (m_table->rowCount() > 0)
        m_table->setCurrentCell(0, 0);
    // A problem comes before the empty-class text, and that before the hardest questions. At most
    // four of these are listed, so with the heading there are up to five lines; with none of the
    // three, the label is cleared.
    QStringList lines;
    if (!reading.problem.isEmpty())
        lines << classReportSaid(reading);
    else if (report.candidates.isEmpty())
        lines << ClassEmptyText;
    else if (!report.hardest.isEmpty()) {
        lines << ClassHardestHeading;
        for (const MissedQuestion &question : report.hardest.mid(0, 4))
            lines << classHardestLine(question);
    }
    m_hardest->setText(lines.join(u'\n'));
    m_hardest->setAccessibleName(lines.join(u' '));
}

// A cancelled choice also returns true, since nothing failed; *why is written only on failure.
bool ClassScreen::saveCsv(const TrainerController &controller, QString *why)
{
    const QString offered = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                .filePath(ClassCsvFileName);
    const QString path = m_choosePath ? m_choosePath(offered)
                                      : QFileDialog::getSaveFileName(&m_window, ClassCsvDialogTitle, offered, ClassCsvFilter);
    if (path.isEmpty())
        return true;
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed save
    // leaves an existing file as it was.
    QSaveFile file(path);
    const QByteArray bytes = controller.classroom().lastReading().csv.toUtf8();
    // The steps run in order and stop at the first failure; a short write counts as one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *why = classCsvNotSaved(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}
