/*
 * Edits the period times as text and carries them into the document only when "Uygula" is pressed.
 * Three states are kept apart: belge_ is the document, zil_ the bell set last read from it or
 * written to it, and durum_ the texts as typed, with their error and conflicts. Typing flows from
 * the fields into durum_; alanlariYaz brings durum_ back into the fields, and satirlariKur makes
 * the fields anew when their number changes. A reloaded document reaches the page through
 * belgedenOku. uygula is a coroutine that may wait for the service or the user, and the page can
 * be gone when it resumes.
 */
#include "ekranlar/ders_programi/zil_saatleri_sayfasi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A caption over a time field.
QWidget *saatAlani(const QString &etiket, QLineEdit *&alan, QWidget *ebeveyn)
{
    // `alan` hands the new field back to the caller. The box owns both the label and the field, so
    // the pointer is good only as long as the row that holds the box.
    auto *kutu = new QWidget(ebeveyn);
    kutu->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *d = new QVBoxLayout(kutu);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(2);
    QLabel *e = ortak::etiket(etiket, AppTheme::yazi(11.5, 600), ortak::TemaRengi::ikincilYazi, kutu);
    alan = new QLineEdit(kutu);
    alan->setFixedWidth(120);
    alan->setMaxLength(8);
    alan->setAccessibleName(etiket);
    e->setBuddy(alan);
    d->addWidget(e);
    d->addWidget(alan);
    return kutu;
}

// The error line under the rows keeps the room of the longest error at its
// width, shown or not: an error never pushes "Uygula" from under the pointer
// that pressed it.
class ZilHatasi : public QLabel
{
public:
    explicit ZilHatasi(QWidget *ebeveyn) : QLabel(ebeveyn)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        // Fixed vertically: the line takes just the height it works out from its width, and a
        // layout neither stretches nor squeezes it.
        QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Fixed);
        politika.setHeightForWidth(true);
        setSizePolicy(politika);
    }
    // The longest text the line may have to show.
    void enUzunVer(const QString &metin)
    {
        // The same text comes with each refresh of the error; only a different one can change the
        // height and is worth a new layout.
        if (enUzun_ == metin)
            return;
        enUzun_ = metin;
        updateGeometry();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override
    {
        // At least one pixel is measured, since a width smaller than the margins would give zero
        // or less. The taller of the shown and the longest text wins: where the longest error
        // wraps to two lines, an empty label is two lines high as well.
        const int yer = std::max(1, genislik - contentsMargins().left() - contentsMargins().right());
        const int enUzun = fontMetrics().boundingRect(QRect(0, 0, yer, 0), Qt::TextWordWrap, enUzun_).height();
        return std::max(QLabel::heightForWidth(genislik), enUzun + contentsMargins().top() + contentsMargins().bottom());
    }
    // The hints go by the present width, so the reserved room also holds where a hint is read
    // instead of heightForWidth.
    QSize sizeHint() const override { return QSize(QLabel::sizeHint().width(), heightForWidth(width())); }
    QSize minimumSizeHint() const override { return QSize(QLabel::minimumSizeHint().width(), heightForWidth(width())); }

private:
    QString enUzun_;
};

// Gives a copy, not a reference into the document: the page compares its copy with the document
// later to see whether a reload changed anything.
ZilTakimi ilkZil(const ProgramBelgesi &belge)
{
    if (const ZilTakimi *z = belge.okul.zil.ilk())
        return *z;
    // A document always has a bell set; this one is made only if it had none.
    return ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), {});
}

} // namespace

ZilSaatleri::ZilSaatleri(ProgramBelgesi &belge, std::function<void()> degisti, ZilKaynagi kaynak, QWidget *ebeveyn)
    : QWidget(ebeveyn), belge_(belge), degisti_(std::move(degisti)), kaynak_(std::move(kaynak)), zil_(ilkZil(belge)),
      durum_(zil_)
{
    setObjectName(QStringLiteral("zil_saatleri"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *icerik = new QWidget;
    auto *d = new QVBoxLayout(icerik);
    d->setContentsMargins(24, 20, 24, 20);
    d->setSpacing(10);
    d->addWidget(ortak::etiket(QStringLiteral("Zil saatleri"), AppTheme::yazi(18, 700), ortak::TemaRengi::yazi, icerik));
    QLabel *aciklama = ortak::etiket(QStringLiteral("Günde en çok 14 ders. Öğle arası ayrıca girilmez: 5. dersin bitişiyle 6. "
                                                    "dersin başlangıcı arasındaki fark yeter."),
                                     AppTheme::yazi(13.5), ortak::TemaRengi::ikincilYazi, icerik);
    aciklama->setWordWrap(true);
    d->addWidget(aciklama);
    satirAlani_ = new QWidget(icerik);
    satirDuzeni_ = new QVBoxLayout(satirAlani_);
    satirDuzeni_->setContentsMargins(0, 4, 0, 4);
    satirDuzeni_->setSpacing(8);
    d->addWidget(satirAlani_);
    hata_ = new ZilHatasi(icerik);
    hata_->setObjectName(QStringLiteral("hata"));
    hata_->setFont(AppTheme::yazi(13, 600));
    ortak::renkVer(hata_, QColor::fromRgba(AppTheme::kirmizi));
    d->addWidget(hata_);
    auto *dugmeler = new QHBoxLayout;
    ekle_ = cizelge_ogeleri::dugme(QStringLiteral("Ders ekle"), DugmeRolu::cerceveli, CizelgeIkonu::ekle, icerik);
    ekle_->setObjectName(QStringLiteral("ekle"));
    // Gone at the last row, it keeps its room: "Uygula" stays where it was.
    QSizePolicy ekleYeri = ekle_->sizePolicy();
    // Without this the layout would close the gap of the hidden button and move its neighbour to
    // the left.
    ekleYeri.setRetainSizeWhenHidden(true);
    ekle_->setSizePolicy(ekleYeri);
    connect(ekle_, &QPushButton::clicked, this, &ZilSaatleri::ekle);
    QPushButton *uygula = cizelge_ogeleri::dugme(QStringLiteral("Uygula"), DugmeRolu::birincil, std::nullopt, icerik);
    uygula->setObjectName(QStringLiteral("uygula"));
    // The task is dropped here on purpose of the signal: a QCoro task starts at once and runs on
    // after its handle is gone.
    connect(uygula, &QPushButton::clicked, this, [this] { this->uygula(); });
    dugmeler->addWidget(ekle_);
    dugmeler->addWidget(uygula);
    dugmeler->addStretch();
    d->addLayout(dugmeler);
    d->addStretch();
    kaydirma->setWidget(icerik);
    kok->addWidget(kaydirma);
    satirlariKur();
}

// Throws the row widgets away and makes them from durum_.satirlar. The pointers in alanlar_ belong
// to the old rows, so the list is emptied with them and filled in the same order as the rows;
// alanlar_[i] is always the pair of period i + 1.
void ZilSaatleri::satirlariKur()
{
    ortak::duzeniBosalt(satirDuzeni_);
    alanlar_.clear();
    for (qsizetype i = 0; i < durum_.satirlar.size(); ++i) {
        auto *satir = new QWidget(satirAlani_);
        auto *sd = new QHBoxLayout(satir);
        sd->setContentsMargins(0, 0, 0, 0);
        sd->setSpacing(12);
        QLabel *no = ortak::etiket(QString::number(i + 1) + QStringLiteral(". ders"), AppTheme::yazi(14, 700),
                                   ortak::TemaRengi::yazi, satir);
        no->setFixedWidth(64);
        sd->addWidget(no, 0, Qt::AlignBottom);
        QLineEdit *bas = nullptr, *bit = nullptr;
        sd->addWidget(saatAlani(QStringLiteral("Başlangıç"), bas, satir));
        sd->addWidget(saatAlani(QStringLiteral("Bitiş"), bit, satir));
        // The texts are set before the signals are connected, so filling a field does not write
        // back into durum_.
        bas->setText(durum_.satirlar[i].first);
        bit->setText(durum_.satirlar[i].second);
        // The handler keeps the row's index, not a reference: the list may move its items when it
        // grows. Rows come and go only at the end, so the index of a remaining row stays right.
        connect(bas, &QLineEdit::textChanged, this, [this, i](const QString &m) { durum_.satirlar[i].first = m; });
        connect(bit, &QLineEdit::textChanged, this, [this, i](const QString &m) { durum_.satirlar[i].second = m; });
        alanlar_.append(std::pair{bas, bit});
        // Only the last row can be removed, which keeps the numbering without gaps, and a single
        // remaining row has no button, so the list cannot be emptied from here.
        if (i == durum_.satirlar.size() - 1 && durum_.satirlar.size() > 1) {
            QPushButton *kaldir = cizelge_ogeleri::ikonDugmesi(CizelgeIkonu::kaldir, QStringLiteral("Son dersi kaldır"), satir);
            kaldir->setObjectName(QStringLiteral("son_dersi_kaldir"));
            ortak::rolVer(kaldir, DugmeRolu::ikon, QColor::fromRgba(AppTheme::kirmizi));
            connect(kaldir, &QPushButton::clicked, this, &ZilSaatleri::sonuKaldir);
            sd->addWidget(kaldir, 0, Qt::AlignBottom);
        }
        sd->addStretch();
        satirDuzeni_->addWidget(satir);
    }
    ekle_->setVisible(durum_.satirlar.size() < ZilSaatleriDurumu::enCokSatir);
    hatayiGoster();
}

// The longest error is asked for with the highest row number that can occur: the limit, or the
// present count if the document brought more rows than that. No error is shown as an empty text,
// while the label keeps its height.
void ZilSaatleri::hatayiGoster()
{
    static_cast<ZilHatasi *>(hata_)->enUzunVer(
        ZilSaatleriDurumu::satirHatasi(std::max(durum_.satirlar.size(), ZilSaatleriDurumu::enCokSatir)));
    hata_->setText(durum_.hata.value_or(QString()));
}

// The state changes first and the widgets follow from it; satirlariKur also decides anew which row
// carries the removal button and whether "Ders ekle" is shown.
void ZilSaatleri::ekle()
{
    durum_.ekle();
    satirlariKur();
}

void ZilSaatleri::sonuKaldir()
{
    durum_.sonuKaldir();
    satirlariKur();
}

// Runs in up to three steps: refresh the service's times if there is a conflict, ask the user if
// one is left, then check the texts and write them. Leaving at an earlier step writes nothing into
// belge_ from here.
QCoro::Task<> ZilSaatleri::uygula()
{
    QPointer<ZilSaatleri> ben(this);
    if (durum_.cakisiyor() && kaynak_.servistekiBelge) {
        // The question names the service's times as they are now, not as
        // the last reload found them.
        const std::optional<ProgramBelgesi> taze = co_await kaynak_.servistekiBelge();
        // The page may have been deleted during the wait. `ben` is then null, and no member may be
        // touched; the same check follows the other waits.
        if (!ben)
            co_return;
        // The fresh times count only if they could be read and the first bell set is still the one
        // edited here, told by its id. Otherwise the question goes on with the times known so far.
        if (const ZilTakimi *z = taze ? taze->okul.zil.ilk() : nullptr; z && z->id == zil_.id) {
            durum_.yenidenOku(*z);
            alanlariYaz();
        }
    }
    // Asked again, because the fresh reading may have settled the conflict; then there is no
    // question and the typed times are applied directly.
    if (durum_.cakisiyor()) {
        const Cakisma secim = co_await ortak::cakismaSor(this, QStringLiteral("Zil saatleri"), durum_.cakismaMetni());
        if (!ben || secim == Cakisma::vazgec)
            co_return;
        if (secim == Cakisma::yenidenYukle) {
            // The timetable as the service holds it; the typed times go.
            if (kaynak_.yenidenYukle) {
                // If the reload did not take place, the typed times stay in the fields and nothing
                // is applied.
                const bool yuklendi = co_await kaynak_.yenidenYukle();
                if (!ben || !yuklendi)
                    co_return;
            }
            durum_.tabanaDon();
            alanlariYaz();
            co_return;
        }
    }
    // No value means the texts were not accepted. The error line is refreshed in both cases,
    // before the early return, so it matches the outcome of this press.
    const std::optional<ZilTakimi> yeni = durum_.uygula(zil_);
    hatayiGoster();
    if (!yeni)
        co_return;
    // zil_ moves together with the document. A later belgedenOku then compares with the applied
    // times and does not take them for a change from elsewhere.
    zil_ = *yeni;
    belge_.okul.zil.koy(zil_.id, zil_);
    degisti_();
    ortak::bildir(this, QStringLiteral("Ders saatleri güncellendi."));
}

// An unchanged bell set ends here, so a reload that brought nothing new touches neither the
// conflict state nor the fields. Otherwise zil_ takes over the whole set, its id included.
void ZilSaatleri::belgedenOku()
{
    const ZilTakimi yeni = ilkZil(belge_);
    if (yeni == zil_)
        return;
    zil_ = yeni;
    durum_.yenidenOku(zil_);
    alanlariYaz();
}

void ZilSaatleri::alanlariYaz()
{
    // Fields and rows no longer pair up by index, so the rows are made again; satirlariKur fills
    // in the texts and the error itself.
    if (durum_.satirlar.size() != alanlar_.size()) {
        satirlariKur();
        return;
    }
    // The same rows: only the fields whose text changed take it, and the
    // one the user is in keeps the keyboard and its cursor.
    const QList<ZilSaatleriDurumu::Satir> satirlar = durum_.satirlar;
    // The loop reads a copy of the rows, since each setText fires textChanged, whose handler
    // writes into durum_.satirlar while the loop runs.
    for (qsizetype i = 0; i < alanlar_.size(); ++i) {
        if (alanlar_[i].first->text() != satirlar[i].first)
            alanlar_[i].first->setText(satirlar[i].first);
        if (alanlar_[i].second->text() != satirlar[i].second)
            alanlar_[i].second->setText(satirlar[i].second);
    }
    hatayiGoster();
}

// Rows count from 0; an index outside the list gives null.
QLineEdit *ZilSaatleri::baslangic(int satir) const
{
    return satir >= 0 && satir < alanlar_.size() ? alanlar_[satir].first : nullptr;
}

QLineEdit *ZilSaatleri::bitis(int satir) const
{
    return satir >= 0 && satir < alanlar_.size() ? alanlar_[satir].second : nullptr;
}

QPushButton *ZilSaatleri::dugme(const QString &ad) const
{
    // Rows taken down stay, hidden, until they are deleted.
    for (QPushButton *d : findChildren<QPushButton *>(ad)) {
        // A widget that was never shown counts as hidden too. Only the attribute for an explicit
        // show or hide tells a row taken down from one on a page not yet on screen, so buttons are
        // found there as well.
        const QWidget *satir = d->parentWidget();
        if (!(satir->isHidden() && satir->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            return d;
    }
    return nullptr;
}

QString ZilSaatleri::hataMetni() const
{
    return hata_->text();
}
