#include "lists/WatchList.h"

#include "catalogue/PageWriter.h"
#include "components/DataPaths.h"
#include "components/TextFile.h"
#include "components/UserInterface.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

bool WatchList::add(const QString &partCode, const QString &id)
{
    const QString path = m_paths.watchList(partCode);
    QStringList lines;
    if (QFileInfo::exists(path)) {
        // Rewriting a list that could not be read would lose its questions.
        if (!TextFile::readLines(path, lines)) {
            m_ui.ShowWarning(
                QStringLiteral("Die Datei %1 kann nicht gelesen werden; die Frage %2 wurde "
                               "nicht gemerkt.")
                    .arg(path, id));
            return false;
        }
    } else {
        lines = {QStringLiteral("#Merkliste ") + partCode, partCode + QStringLiteral("=0"),
                 QStringLiteral("Zeit=30")};
        // The lists folder may be one the user has removed since choosing it.
        QDir().mkpath(QFileInfo(path).absolutePath());
    }
    const bool present = std::any_of(lines.cbegin(), lines.cend(), [&id](const QString &line) {
        return line.compare(id, Qt::CaseInsensitive) == 0;
    });
    if (present)
        return true;
    // Part line and time line follow the comment; the IDs follow them.
    const qsizetype partLine = lines.value(0).startsWith(u'#') ? 1 : 0;
    const qsizetype ids = lines.size() - partLine - 2;
    if (ids >= 0 && partLine < lines.size()) {
        const QString count = lines.at(partLine).section(u'=', 1).trimmed();
        // An own examination asks at most 51 questions.
        if (count == QString::number(ids) && ids < 51)
            lines[partLine] =
                lines.at(partLine).section(u'=', 0, 0) + u'=' + QString::number(ids + 1);
    }
    lines << id;
    return m_writer.saveLines(path, lines);
}
