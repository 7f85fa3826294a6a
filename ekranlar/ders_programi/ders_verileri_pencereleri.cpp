/*
 * Builds two dialogs that collect a choice and leave the document unchanged. The groups dialog
 * reads the school through a reference, so that school must outlive it. It sends additions and
 * deletions out as signals and shows their result once its owner calls yenile(). The account
 * dialog works on its own copy of the candidates, whose order ties each list row to its account.
 * Its ticks set the count on the add button and, once accepted, the accounts handed to the
 * awaiting caller.
 */
#include "ekranlar/ders_programi/ders_verileri_pencereleri.h"

#include "bilesenler/cip_akisi.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ortak.h"
#include "ekranlar/ders_programi/ders_cizelgesi_pencereleri.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The button row at a dialog's foot.
QHBoxLayout *dugmeSatiri(QDialog *pencere)
{
    // The row joins the dialog's own layout before any button is added, so a button made without a
    // parent gets the dialog as its parent. The cast is unchecked: the dialog must already have a
    // QVBoxLayout.
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    static_cast<QVBoxLayout *>(pencere->layout())->addLayout(satir);
    return satir;
}

} // namespace

GruplarPenceresi::GruplarPenceresi(QWidget *ebeveyn, const Okul &okul, QString subeId)
    : QDialog(ebeveyn), okul_(okul), subeId_(std::move(subeId))
{
    setObjectName(QStringLiteral("gruplar_penceresi"));
    QVBoxLayout *d = ders_cizelgesi_pencereleri::cerceve(this, QString(), 560);
    // yenile() writes to this label without a null check, so the frame must come first and must
    // hold a label named "baslik".
    baslik_ = findChild<QLabel *>(QStringLiteral("baslik"));
    QWidget *icerik = d->parentWidget();
    QLabel *aciklama = ortak::etiket(
        QStringLiteral("Aynı bölümün grupları aynı saatte ayrı ders görebilir (Grup 1 / Grup 2, meslek dalları: Metal / Mobilya). "
                       "Farklı bölümlerin grupları (Grup 1 ile Erkekler) aynı saatte ders göremez: öğrencileri ortaktır."),
        AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, icerik);
    aciklama->setWordWrap(true);
    d->addWidget(aciklama);
    bos_ = ortak::etiket(QStringLiteral("Bu şubede grup yok; dersler bütün sınıfa verilir."), AppTheme::yazi(13.5),
                         ortak::TemaRengi::yazi, icerik);
    bos_->setObjectName(QStringLiteral("bos"));
    d->addWidget(bos_);
    cipler_ = new CipAkisi(CipAkisi::Tur::silme, 90, std::nullopt, icerik);
    connect(cipler_, &CipAkisi::tiklandi, this, &GruplarPenceresi::silinecek);
    d->addWidget(cipler_);
    d->addSpacing(6);
    QLabel *etiket = ortak::etiket(QStringLiteral("Yeni bölüm: grup adları virgülle (ör. Metal, Mobilya)"),
                                   AppTheme::yazi(12.5, 600), ortak::TemaRengi::vurguYazi, icerik);
    d->addWidget(etiket);
    auto *satir = new QHBoxLayout;
    alan_ = new QLineEdit(icerik);
    alan_->setObjectName(QStringLiteral("yeni_bolum"));
    alan_->setMaxLength(400);
    alan_->setAccessibleName(etiket->text());
    etiket->setBuddy(alan_);
    ekle_ = cizelge_ogeleri::dugme(QStringLiteral("Ekle"), DugmeRolu::cerceveli, CizelgeIkonu::ekle, icerik);
    ekle_->setObjectName(QStringLiteral("ekle"));
    // The button and the Enter key share this path. The text goes out as typed, blank or
    // untrimmed, and stays in the field until alaniBosalt() is called.
    auto ekle = [this] { Q_EMIT eklenecek(alan_->text()); };
    connect(ekle_, &QPushButton::clicked, this, ekle);
    connect(alan_, &QLineEdit::returnPressed, this, ekle);
    satir->addWidget(alan_, 1);
    satir->addWidget(ekle_);
    d->addLayout(satir);
    d->addStretch();
    QPushButton *kapat = cizelge_ogeleri::dugme(QStringLiteral("Kapat"), DugmeRolu::metin);
    kapat->setObjectName(QStringLiteral("kapat"));
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    dugmeSatiri(this)->addWidget(kapat);
    resize(width(), 480);
    // Sets the title and the chips, so it has to follow the creation of the title label, the empty
    // text and the chip area.
    yenile();
    alan_->setFocus();
}

// Rebuilds everything from the document, so it can be called after each change. If the section is
// gone, the title is just ": gruplar" and any groups still carrying its id are listed.
void GruplarPenceresi::yenile()
{
    const Sube *sube = okul_.subeler.bul(subeId_);
    const QString baslik = (sube ? sube->ad : QString()) + QStringLiteral(": gruplar");
    setWindowTitle(baslik);
    baslik_->setText(baslik);
    // Divisions in the order the document's groups first use them.
    QList<qint64> bolumler;
    // The hash has no order of its own; the list beside it keeps the first-use order. Groups with
    // divisions 2, 1, 2 give the rows "2. bölüm:" with two chips, then "1. bölüm:" with one.
    QHash<qint64, QList<CipAkisi::Cip>> cipler;
    for (const auto &[id, g] : okul_.gruplar) {
        // Groups with division 0 get no chip; a section with no others shows the empty text.
        if (g.sube != subeId_ || g.bolum == 0)
            continue;
        // Must be tested before the append below, since operator[] creates the missing entry.
        if (!cipler.contains(g.bolum))
            bolumler.append(g.bolum);
        cipler[g.bolum].append(CipAkisi::Cip{id, g.ad, false});
    }
    QList<CipAkisi::Satir> satirlar;
    for (qint64 b : std::as_const(bolumler))
        satirlar.append(CipAkisi::Satir{QString::number(b) + QStringLiteral(". bölüm:"), cipler.value(b)});
    cipler_->ayarla(satirlar);
    cipler_->setVisible(!satirlar.isEmpty());
    bos_->setVisible(satirlar.isEmpty());
}

void GruplarPenceresi::alaniBosalt()
{
    alan_->clear();
}

HesapSecimPenceresi::HesapSecimPenceresi(QWidget *ebeveyn, const QList<Hesap> &adaylar)
    : QDialog(ebeveyn), adaylar_(adaylar)
{
    setObjectName(QStringLiteral("hesap_secimi"));
    setWindowTitle(QStringLiteral("Hesaplardan öğretmen ekle"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(24, 22, 24, 18);
    d->setSpacing(12);
    QLabel *baslik = ortak::etiket(windowTitle(), AppTheme::yazi(18, 700), ortak::TemaRengi::yazi, this);
    baslik->setObjectName(QStringLiteral("baslik"));
    d->addWidget(baslik);
    // Items, not widgets: a school may offer hundreds of accounts.
    liste_ = new QListWidget(this);
    liste_->setObjectName(QStringLiteral("hesaplar"));
    liste_->setUniformItemSizes(true);
    liste_->setMinimumWidth(420);
    for (const Hesap &h : adaylar_) {
        // The item adds itself to the list, which then owns it. Adding in the candidates' order
        // keeps row i equal to adaylar_[i].
        auto *oge = new QListWidgetItem(h.adSoyad, liste_);
        oge->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        oge->setCheckState(Qt::Checked);
    }
    // Connected after the filling: setting the ticks would otherwise call dugmeyiGuncelle() while
    // ekle_ has no button yet.
    connect(liste_, &QListWidget::itemChanged, this, &HesapSecimPenceresi::dugmeyiGuncelle);
    d->addWidget(liste_, 1);
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    QPushButton *vazgec = cizelge_ogeleri::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    ekle_ = cizelge_ogeleri::dugme(QString(), DugmeRolu::birincil, std::nullopt, this);
    ekle_->setObjectName(QStringLiteral("onay"));
    connect(ekle_, &QPushButton::clicked, this, &QDialog::accept);
    satir->addWidget(vazgec);
    satir->addWidget(ekle_);
    d->addLayout(satir);
    // 28 pixels of height for each account, up to a limit: 10 accounts give 460, while 16 would
    // give 628 and get 620.
    resize(480, std::min(620, 180 + int(adaylar_.size()) * 28));
    dugmeyiGuncelle();
}

// Matches rows to accounts by position, so the list must not be sorted, filtered or have rows
// removed.
QList<Hesap> HesapSecimPenceresi::isaretliler() const
{
    QList<Hesap> sonuc;
    for (int i = 0; i < liste_->count(); ++i)
        if (liste_->item(i)->checkState() == Qt::Checked)
            sonuc.append(adaylar_[i]);
    return sonuc;
}

// Runs on each tick change. With nothing ticked the button reads "0 öğretmen ekle" and is not
// disabled here.
void HesapSecimPenceresi::dugmeyiGuncelle()
{
    ekle_->setText(QString::number(isaretliler().size()) + QStringLiteral(" öğretmen ekle"));
}

// The dialog copies the accounts, so the task does not depend on this parameter after the return.
// Without a context widget the dialog opens with no parent.
QCoro::Task<std::optional<QList<Hesap>>> HesapSecimPenceresi::goster(QWidget *baglam, QList<Hesap> adaylar)
{
    return cizelge_ogeleri::kabulSonucu<QList<Hesap>>(new HesapSecimPenceresi(baglam ? baglam->window() : nullptr, adaylar),
                                                     [](const HesapSecimPenceresi &p) { return p.isaretliler(); });
}
