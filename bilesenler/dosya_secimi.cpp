/*
 * Asks for files through one replaceable function object, which starts out as a coroutine around a
 * Qt file dialog. The coroutine builds its dialog with the same helper that other callers can use,
 * so both get the delegate that rewrites the size, folder type and date cells. The selection
 * counts only when the dialog was accepted.
 */
#include "bilesenler/dosya_secimi.h"

#include "bilesenler/ortak.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QPointer>
#include <QStyledItemDelegate>

namespace dosya_secimi {

namespace {

// The toolkit's file list writes sizes and dates in the system's locale and
// names folders in English; this draws those cells in the program's.
class DosyaCizici : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *secenek, const QModelIndex &indeks) const override
    {
        QStyledItemDelegate::initStyleOption(secenek, indeks);
        const auto *model = qobject_cast<const QFileSystemModel *>(indeks.model());
        // The base class has already filled the option, so an index of another model keeps its
        // usual text.
        if (!model)
            return;
        const QLocale yerel;
        switch (indeks.column()) {
        case 1:
            if (!model->isDir(indeks))
                secenek->text = yerel.formattedDataSize(model->size(indeks), 1, QLocale::DataSizeTraditionalFormat);
            break;
        case 2:
            // Roots such as drives keep the type text the model gives them.
            if (model->isDir(indeks) && !model->fileInfo(indeks).isRoot())
                secenek->text = QStringLiteral("Klasör");
            break;
        case 3:
            secenek->text = yerel.toString(model->lastModified(indeks), QLocale::ShortFormat);
            break;
        default:
            break;
        }
    }
};

QCoro::Task<QStringList> sistemPenceresi(QWidget *baglam, QString baslik, QString suzgec, bool coklu)
{
    QPointer<QFileDialog> p = pencere(baglam, baslik);
    p->setAcceptMode(QFileDialog::AcceptOpen);
    p->setFileMode(coklu ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    p->setNameFilter(suzgec);
    const int sonuc = co_await ortak::pencereSonucu(p);
    // The dialog belongs to the caller's window and can be destroyed with it during the wait; that
    // counts as a cancel.
    if (!p)
        co_return QStringList();
    const QStringList secilen = p->selectedFiles();
    p->deleteLater();
    co_return sonuc == QDialog::Accepted ? secilen : QStringList();
}

} // namespace

AcmaPenceresi &acmaPenceresi()
{
    // One static object handed out by reference, so an assignment through it holds for all later
    // calls.
    static AcmaPenceresi p = sistemPenceresi;
    return p;
}

QFileDialog *pencere(QWidget *baglam, const QString &baslik)
{
    auto *p = new QFileDialog(baglam ? baglam->window() : nullptr, baslik);
    p->setItemDelegate(new DosyaCizici(p));
    return p;
}

} // namespace dosya_secimi
