/*
 * Loads log entries from the API in pages and shows them as cards in a scrolling list. liste_ owns
 * the entries; the model keeps just indexes into it and the painter reads the entries through the
 * same reference, so after liste_ changes the model needs fresh matches from ayarla, and goster
 * must then rebuild the last row, whose widget is dropped with the model reset. yukle brings the
 * first or an older page and tazele merges a refreshed first page. An answer that is taken goes
 * through yerindeGoster, which does these steps in order and can keep the reader's place.
 */
#include "ekranlar/yonetim/islem_kayitlari_sekmesi.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/yonetim_parcalari.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

using Json = nlohmann::ordered_json;

using tema_renk::vurgu;

constexpr int kenar = 8;       // space around a card
constexpr int ic = 16;         // inside a card
constexpr int sonSatirYuksekligi = 76;
constexpr double satirAraligi = 1.35;

QFont mesajYazisi()
{
    return AppTheme::yazi(13.5);
}

// The message laid out in the width; gives the lines' texts.
QStringList mesajSatirlari(const QString &mesaj, int genislik)
{
    // createLine gives an invalid line once the text is used up, which ends the loop. The width
    // has to be set before textStart and textLength are read, as it decides where the line breaks.
    QStringList satirlar;
    QTextLayout duzen(mesaj, mesajYazisi());
    duzen.beginLayout();
    for (QTextLine satir = duzen.createLine(); satir.isValid(); satir = duzen.createLine()) {
        satir.setLineWidth(genislik);
        satirlar << mesaj.mid(satir.textStart(), satir.textLength());
    }
    duzen.endLayout();
    return satirlar;
}

// sizeHint and paint share this height, so the measured card and the drawn one agree. A font
// height of 18 gives 18 * 1.35 = 24.3, rounded to 24.
int satirYuksekligi()
{
    return qRound(QFontMetricsF(mesajYazisi()).height() * satirAraligi);
}

} // namespace

// --- IslemKaydiModeli

IslemKaydiModeli::IslemKaydiModeli(const islem_kayitlari::Liste &liste, QObject *ebeveyn)
    : QAbstractListModel(ebeveyn)
    , liste_(liste)
{
}

// The reset makes the view forget its rows and the widget set on the last one, so a caller has to
// run goster afterwards, as suz and yerindeGoster do.
void IslemKaydiModeli::ayarla(QList<int> eslesenler)
{
    beginResetModel();
    eslesenler_ = std::move(eslesenler);
    endResetModel();
}

// The extra row is there even with no match, so goster has a row to put its widget on. With
// matches [4, 9] there are 3 rows: row 1 stands for entry 9 and row 2 is the last row.
int IslemKaydiModeli::rowCount(const QModelIndex &ust) const
{
    return ust.isValid() ? 0 : int(eslesenler_.size()) + 1;
}

bool IslemKaydiModeli::sonSatir(const QModelIndex &sira) const
{
    return sira.row() == eslesenler_.size();
}

QVariant IslemKaydiModeli::data(const QModelIndex &sira, int rol) const
{
    // The last row answers every role with an invalid value; sizeHint and paint know it by the
    // missing siraRolu.
    if (!sira.isValid() || sonSatir(sira))
        return {};
    // The matches may be older than liste_, so an index beyond its end gives nothing instead of
    // reading past it. Whoever gets a valid siraRolu can therefore index kayitlar() directly.
    const int i = eslesenler_.value(sira.row(), -1);
    if (i < 0 || i >= liste_.boyut())
        return {};
    const Json &k = liste_.kayitlar()[i];
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString(QString::fromStdString(k.value("kullanici", std::string())) + QStringLiteral(": ")
                       + QString::fromStdString(k.value("mesaj", std::string())));
    case Qt::ToolTipRole:
        return islem_kayitlari::zamanMetni(k);
    case siraRolu:
        return i;
    // dump turns a number or a string id into text alike. capa keeps this text and yerindeGoster
    // finds the entry by it, since row numbers change when entries come in above.
    case basma_hedefi::kayitRolu:
        // An entry without an id is told by when and by whom.
        return QString::fromStdString(k.contains("id") ? k["id"].dump()
                                                       : k.value("zaman", std::string()) + k.value("kullanici", std::string()));
    default:
        return {};
    }
}

// --- IslemKaydiCizici

IslemKaydiCizici::IslemKaydiCizici(const islem_kayitlari::Liste &liste, QListView *gorunum)
    : QStyledItemDelegate(gorunum)
    , liste_(liste)
    , gorunum_(gorunum)
{
}

// Takes off the card's outer space and its inner padding on both sides: a viewport of 600 leaves
// 600 - 16 - 32 = 552. The floor of 120 keeps the line layout from getting a zero or negative
// width while the view is very narrow.
int IslemKaydiCizici::mesajGenisligi() const
{
    return std::max(120, gorunum_->viewport()->width() - 2 * kenar - 2 * ic);
}

QSize IslemKaydiCizici::sizeHint(const QStyleOptionViewItem &, const QModelIndex &sira) const
{
    const QVariant no = sira.data(IslemKaydiModeli::siraRolu);
    if (!no.isValid())
        return {gorunum_->viewport()->width(), sonSatirYuksekligi};
    const int genislik = mesajGenisligi();
    // A height belongs to one message width, as the width decides the number of lines. A new width
    // therefore drops them all.
    if (genislik != genislik_) {
        yukseklikler_.clear();
        genislik_ = genislik;
    }
    const int i = no.toInt();
    auto it = yukseklikler_.find(i);
    if (it == yukseklikler_.end()) {
        const Json &k = liste_.kayitlar()[i];
        // At least one line is counted, so a card without a message still has the room of one
        // line.
        const int satir = std::max<int>(1, mesajSatirlari(QString::fromStdString(k.value("mesaj", std::string())),
                                                          genislik).size());
        // The sum mirrors the steps in paint and must change with them: outer space 8, padding 32,
        // header 32, gap 6, the lines, gap 6, time 18. That is 102 plus the lines, so three lines
        // of 24 give 174.
        it = yukseklikler_.insert(i, kenar + 2 * ic + 32 + 6 + satir * satirYuksekligi() + 6 + 18);
    }
    return {gorunum_->viewport()->width(), *it};
}

void IslemKaydiCizici::paint(QPainter *p, const QStyleOptionViewItem &secenek, const QModelIndex &sira) const
{
    const QVariant no = sira.data(IslemKaydiModeli::siraRolu);
    // The last row is covered by the widget from goster, so nothing is painted under it.
    if (!no.isValid())
        return;
    const Json &k = liste_.kayitlar()[no.toInt()];
    const bool koyu = AppColors::dark(gorunum_);
    const TemaRenkleri r = AppTheme::renkler(koyu);
    // The view uses the same painter for the other rows, so pen, font and render hint are put back
    // at the end.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Half of the outer space goes above the card and half below, so two neighbouring cards stand
    // 8 apart, while the row's height counts the 8 once.
    const QRectF kart = QRectF(secenek.rect).adjusted(kenar, kenar / 2.0, -kenar, -kenar / 2.0);
    Kutu kutu = AppDecor::card(koyu, 16);
    kutu.golgeler.clear();
    kutu.ciz(*p, kart);

    const double x = kart.left() + ic;
    double y = kart.top() + ic;
    IconTile::ciz(*p, QPointF(x, y), Ikon::kisi, vurgu, 32, koyu);
    const QString etiket = islem_kayitlari::turEtiketi(k);
    const QSize cip = SoftChip::boyut(etiket, false, 10.5);
    // The chip is placed first, from the right edge, because the name gets what remains. In a row
    // 600 wide with a chip of 90, the chip starts at 592 - 16 - 90 = 486 and the name has 486 - 10
    // - 66 = 410 before it is elided.
    const QRectF cipAlani(kart.right() - ic - cip.width(), y + (32 - cip.height()) / 2.0, cip.width(), cip.height());
    SoftChip::ciz(*p, cipAlani, etiket, vurgu, koyu, {}, 10.5);
    p->setPen(r.yazi);
    p->setFont(AppTheme::yazi(15, 700));
    const double adGenisligi = cipAlani.left() - 10 - (x + 42);
    p->drawText(QRectF(x + 42, y, adGenisligi, 32), Qt::AlignVCenter | Qt::AlignLeft,
                p->fontMetrics().elidedText(QString::fromStdString(k.value("kullanici", std::string())), Qt::ElideRight,
                                            int(adGenisligi)));
    y += 32 + 6;
    p->setFont(mesajYazisi());
    const int satir = satirYuksekligi();
    // Broken with the same function and width as in sizeHint, so the lines drawn are as many as
    // the lines measured.
    for (const QString &s : mesajSatirlari(QString::fromStdString(k.value("mesaj", std::string())), mesajGenisligi())) {
        p->drawText(QRectF(x, y, kart.width() - 2 * ic, satir), Qt::AlignVCenter | Qt::AlignLeft, s);
        y += satir;
    }
    y += 6;
    p->setPen(r.ikincilYazi);
    p->setFont(AppTheme::yazi(12));
    p->drawText(QRectF(x, y, kart.width() - 2 * ic, 18), Qt::AlignVCenter | Qt::AlignLeft,
                islem_kayitlari::zamanMetni(k));
    p->restore();
}

// --- IslemKayitlariSekmesi

IslemKayitlariSekmesi::IslemKayitlariSekmesi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(24, 16, 24, 0);
    d->setSpacing(10);

    arama_ = new QLineEdit(this);
    arama_->setObjectName(QStringLiteral("arama"));
    arama_->setPlaceholderText(QStringLiteral("Öğretmen, öğrenci ya da işlem ara"));
    arama_->addAction(ortak::temaIkonu(Ikon::ara, ortak::TemaRengi::ikincilYazi), QLineEdit::LeadingPosition);
    arama_->setClearButtonEnabled(true);
    connect(arama_, &QLineEdit::textChanged, this, &IslemKayitlariSekmesi::suz);
    d->addWidget(arama_);

    auto *hapKaydirma = new QScrollArea(this);
    hapKaydirma->setFrameShape(QFrame::NoFrame);
    hapKaydirma->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hapKaydirma->setWidgetResizable(true);
    hapKaydirma->setFixedHeight(58);
    hapAlani_ = new QWidget;
    auto *hd = new QHBoxLayout(hapAlani_);
    hd->setContentsMargins(0, 0, 0, 0);
    hd->setSpacing(8);
    hapKaydirma->setWidget(hapAlani_);
    d->addWidget(hapKaydirma);

    d->addWidget(parca::ipucu(QStringLiteral("İşlem kayıtları denetim için tutulur ve silinemez."), 11.5, this));

    yigin_ = new QStackedLayout;
    gorunum_ = new QListView(this);
    gorunum_->setObjectName(QStringLiteral("kayitlar"));
    gorunum_->setFrameShape(QFrame::NoFrame);
    // yerindeGoster corrects the scroll bar by a distance in pixels; scrolling per item would make
    // its value count rows instead.
    gorunum_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    gorunum_->setSelectionMode(QAbstractItemView::NoSelection);
    // Lays the rows out again when the view is resized, as the card heights depend on the width.
    gorunum_->setResizeMode(QListView::Adjust);
    gorunum_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gorunum_->viewport()->setAutoFillBackground(false);
    gorunum_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    model_ = new IslemKaydiModeli(liste_, this);
    cizici_ = new IslemKaydiCizici(liste_, gorunum_);
    gorunum_->setModel(model_);
    gorunum_->setItemDelegate(cizici_);
    yigin_->addWidget(gorunum_);
    hataPaneli_ = new HataPaneli([this] { yukle(true); });
    yigin_->addWidget(hataPaneli_);
    d->addLayout(yigin_, 1);

    // The condition handed over is false while a page is loading. tazele checks the same again
    // after its answer, since a load can start in between.
    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return tazele(); },
                                      TazelenirAyarlari{true, [this] { return !yukleniyor_; }});
    if (OturumKapsami::var())
        OturumKapsami::of(this, [this] { haplariKur(); });
    haplariKur();
    goster();
    yukle(true);
}

// Runs again when the session reports a change. okul stays null without a session or a profile and
// points into the session's profile, so it is used within this call and not kept.
void IslemKayitlariSekmesi::haplariKur()
{
    const OkulBilgisi *okul = nullptr;
    if (OturumKapsami::var() && OturumKapsami::oku().profil())
        okul = &OturumKapsami::oku().profil()->okul;
    auto *duzen = qobject_cast<QHBoxLayout *>(hapAlani_->layout());
    qDeleteAll(haplar_);
    haplar_.clear();
    // Takes out what is left in the layout, such as the stretch; otherwise each rebuild would add
    // one more.
    while (QLayoutItem *oge = duzen->takeAt(0))
        delete oge;
    for (const islem_kayitlari::Tur &t : islem_kayitlari::filtreler(okul)) {
        // The pill of the current kind is marked again, so a rebuild keeps the choice. The key
        // also becomes the object name, by which turSec finds the pill to mark.
        auto *hap = new SelectPill(t.etiket, vurgu, t.anahtar == tur_, std::nullopt, hapAlani_);
        hap->setObjectName(t.anahtar);
        connect(hap, &SelectPill::clicked, this, [this, anahtar = t.anahtar] { turSec(anahtar); });
        duzen->addWidget(hap);
        haplar_.append(hap);
    }
    duzen->addStretch();
}

// tur_ has to be set before yukle, which builds its path from it.
void IslemKayitlariSekmesi::turSec(const QString &tur)
{
    tur_ = tur;
    for (SelectPill *h : std::as_const(haplar_))
        h->setSecili(h->objectName() == tur);
    yukle(true);
}

// The cast gives null when the last row holds the clock, the text or nothing, so a result means
// that older entries can be asked for now.
QPushButton *IslemKayitlariSekmesi::dahaEskiDugmesi() const
{
    return qobject_cast<QPushButton *>(sonSatir_.data());
}

void IslemKayitlariSekmesi::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    cizici_->unut();
}

// Searches the loaded entries without a request, and goster then decides anew what the last row
// holds, as the number of matches may have become zero.
void IslemKayitlariSekmesi::suz()
{
    model_->ayarla(liste_.eslesenler(arama_->text()));
    goster();
}

void IslemKayitlariSekmesi::goster()
{
    // The error panel takes the place of the list only while no entry is loaded; a failed older
    // page leaves the entries on screen.
    yigin_->setCurrentWidget(hata_ && liste_.boyut() == 0 ? static_cast<QWidget *>(hataPaneli_) : gorunum_);
    hataPaneli_->setMetin(hata_.value_or(QString()));

    // The last row follows the list: the clock while loading, else the way
    // to older entries, else "Kayıt yok." when nothing matches.
    QWidget *son = nullptr;
    if (yukleniyor_) {
        son = new NobetSaatiYukleniyor(48);
    } else if (liste_.devam()) {
        auto *dugme = ortak::dugme(QStringLiteral("Daha eski kayıtlar"), DugmeRolu::cerceveli);
        connect(dugme, &QPushButton::clicked, this, [this] { yukle(false); });
        son = dugme;
    } else if (model_->eslesenSayisi() == 0) {
        son = parca::ipucu(QStringLiteral("Kayıt yok."), 13);
        static_cast<QLabel *>(son)->setAlignment(Qt::AlignCenter);
    }
    auto *kap = new QWidget;
    auto *kd = new QHBoxLayout(kap);
    kd->setContentsMargins(kenar, 8, kenar, 8);
    if (son) {
        son->setObjectName(QStringLiteral("sonSatir"));
        kd->addStretch();
        kd->addWidget(son);
        kd->addStretch();
    }
    // The view owns the container and deletes the one it replaces, which is why sonSatir_ is a
    // QPointer. The container is set even when it is empty, so that an earlier clock or button
    // goes away.
    gorunum_->setIndexWidget(model_->index(model_->rowCount() - 1), kap);
    sonSatir_ = son;
}

QCoro::Task<> IslemKayitlariSekmesi::yukle(bool bastan)
{
    QPointer<IslemKayitlariSekmesi> ben(this);
    // Every load is numbered: the answer of a load that a newer one overtook
    // (a quick change of pills, say) is dropped and never shows under the
    // wrong pill.
    const quint64 no = ++yukleme_;
    // Set before goster so that the clock shows and the button for older entries is gone while the
    // request runs.
    yukleniyor_ = true;
    goster();
    Oturum &oturum = OturumKapsami::oku();
    try {
        // sonKimlik is read when the load starts, so an older page continues from the last entry
        // held at that moment.
        const QString yol = islem_kayitlari::yol(tur_, bastan ? std::nullopt : liste_.sonKimlik());
        auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
        const Json cevap = co_await oturum.istek(cagri);
        if (!ben || no != ben->yukleme_)
            co_return;
        ben->liste_.uygula(cevap, bastan);
        ben->hata_.reset();
    } catch (const std::exception &h) {
        if (!ben || no != ben->yukleme_)
            co_return;
        ben->hata_ = api::hataMetni(h);
    }
    // Reached only by the newest load. One that was overtaken has returned above and leaves the
    // flag set for the load that still runs.
    ben->yukleniyor_ = false;
    // An older page comes in under the entries the user reads.
    ben->yerindeGoster(bastan ? std::nullopt : ben->capa());
}

QCoro::Task<> IslemKayitlariSekmesi::tazele()
{
    QPointer<IslemKayitlariSekmesi> ben(this);
    const QString tur = tur_;
    // The number is read but not raised, so a refresh does not overtake a load. A load that starts
    // and ends during the request leaves yukleniyor_ false again, yet the number still tells that
    // the list was filled anew.
    const quint64 no = yukleme_;
    Oturum &oturum = OturumKapsami::oku();
    const QString yol = islem_kayitlari::yol(tur);
    auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
    const Json cevap = co_await oturum.istek(cagri);
    // Dropped when the kind changed or a load started meanwhile.
    if (!ben || ben->tur_ != tur || ben->yukleniyor_ || ben->yukleme_ != no)
        co_return;
    // New entries come in above what the user reads. A page of which
    // nothing is shown would replace the list, older pages and all: it waits
    // until the user is back at the top.
    const std::optional<Capa> capa = ben->capa();
    // The anchor is taken before the merge because the model's rows are indexes into liste_: with
    // entries added in front, the same row would name another entry.
    const int yeni = ben->liste_.tazele(cevap, !capa);
    // Without new entries the view is left alone, which spares a reset. With an error still held,
    // the good answer must go on to clear it.
    if (yeni == 0 && !ben->hata_)
        co_return;
    ben->hata_.reset();
    ben->yerindeGoster(capa);
}

std::optional<IslemKayitlariSekmesi::Capa> IslemKayitlariSekmesi::capa() const
{
    if (gorunum_->verticalScrollBar()->value() <= 0)
        return std::nullopt;
    // The row under the middle of the top edge, usually cut by it, so its top is zero or negative.
    const QModelIndex i = gorunum_->indexAt(QPoint(gorunum_->viewport()->width() / 2, 0));
    if (!i.isValid() || model_->sonSatir(i))
        return std::nullopt;
    return Capa{i.data(basma_hedefi::kayitRolu).toString(), gorunum_->visualRect(i).top()};
}

void IslemKayitlariSekmesi::yerindeGoster(const std::optional<Capa> &capa)
{
    model_->ayarla(liste_.eslesenler(arama_->text()));
    goster();
    if (!capa)
        return;
    // Forces the layout now; otherwise visualRect would not yet tell where the rows stand after
    // the reset.
    gorunum_->doItemsLayout();
    for (int r = 0; r < model_->eslesenSayisi(); ++r) {
        const QModelIndex i = model_->index(r);
        if (i.data(basma_hedefi::kayitRolu).toString() == capa->kayit) {
            QScrollBar *kaydirma = gorunum_->verticalScrollBar();
            // Moves by the difference between the new and the old top, whatever the position after
            // the reset. If the entry stood at -12 and is now at 248 with the bar at 300, the bar
            // goes to 560 and the entry is back at -12. An entry that no longer matches leaves the
            // bar as it is.
            kaydirma->setValue(kaydirma->value() + gorunum_->visualRect(i).top() - capa->ust);
            return;
        }
    }
}
