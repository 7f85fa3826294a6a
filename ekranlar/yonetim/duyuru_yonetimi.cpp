/*
 * Builds the administration tab where announcements are written, sent to everyone or to chosen
 * people, listed with their read counts and withdrawn. The state lives in the tab's members: after
 * a change to the form formuGuncelle redraws it, and after a change to the sent list listeyiKur
 * redraws the cards. Loading, sending and withdrawing are coroutines that end in one of those two,
 * and they check a QPointer after each wait because the tab may be gone by then. Much of
 * listeyiKur keeps the card under the pointer in place while the list is refreshed behind it.
 */
#include "ekranlar/yonetim/duyuru_yonetimi.h"

#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/hatirlatma_zili.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yoklama_parcalari.h"
#include "bilesenler/yonetim_parcalari.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/yonetim/gunun_akisi.h"
#include "cekirdek/yonetim/hesaplar.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/yonetim/yonetim_verileri.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCursor>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

using tema_renk::vurgu;
using tema_renk::kirmizi;
using tema_renk::kehribar;
using tema_renk::yesil;

// A missing key gives an empty text, so an incomplete record still makes a card.
QString metinBicimi(const Json &duyuru, const char *anahtar)
{
    const auto it = duyuru.find(anahtar);
    return it == duyuru.end() ? QString() : gunun_akisi::metin(*it);
}

// The announcement's id as the open unread lists are remembered by.
QString duyuruKimligi(const Json &duyuru)
{
    // The id is dumped as JSON, so the number 5 gives 5 and the text "5" keeps its quotes: the two
    // stay different keys. A record without an id gets the key null.
    return QString::fromStdString(duyuru.value("id", Json()).dump());
}

} // namespace

// --- GonderilenKart

qint64 GonderilenKart::sayi(const Json &duyuru, const char *anahtar)
{
    // A missing key, null, a text or a fraction counts as 0, so the read count can be formed for
    // any record.
    const auto it = duyuru.find(anahtar);
    return it != duyuru.end() && it->is_number_integer() ? it->get<qint64>() : 0;
}

// Joins time, writer and audience, for example "… · writer · 12 kişiye"; an unreadable time leaves
// the first part empty. Only a real JSON true counts as "Herkese". listeyiKur also puts this text
// into the key that decides whether a card is made again, so what is added here also controls
// rebuilding.
QString GonderilenKart::baslik(const Json &duyuru)
{
    const auto an = ogretmenler_ekrani::isoAn(duyuru.value("zaman", Json()));
    const bool herkese = duyuru.value("herkese", Json()) == Json(true);
    return (an ? hatirlatma_zili::duyuruZamani(*an) : QString()) + QStringLiteral(" · ") + metinBicimi(duyuru, "yazan")
        + QStringLiteral(" · ")
        + (herkese ? QStringLiteral("Herkese") : QString::number(sayi(duyuru, "alici")) + QStringLiteral(" kişiye"));
}

// A record counts as withdrawn when "geri_cekildi" is there and not null. The contains test has to
// come first, because operator[] on a const JSON object must not be asked for a missing key.
GonderilenKart::GonderilenKart(const Json &duyuru, std::function<void()> geriCek, QWidget *ebeveyn)
    : Kart(ebeveyn, 16, 16)
    , geriCekildi_(duyuru.contains("geri_cekildi") && !duyuru["geri_cekildi"].is_null())
{
    setObjectName(QStringLiteral("gonderilenKart"));
    duzen()->setSpacing(8);
    const qint64 alici = sayi(duyuru, "alici");
    const qint64 okuyan = sayi(duyuru, "okuyan");
    baslik_ = baslik(duyuru);

    auto *ust = new QHBoxLayout;
    QLabel *baslik = parca::ipucu(baslik_, 12.5, this);
    baslik->setObjectName(QStringLiteral("baslikSatiri"));
    ust->addWidget(baslik, 1);
    okuma_ = geriCekildi_ ? QStringLiteral("Geri çekildi")
                          : QString::number(okuyan) + QLatin1Char('/') + QString::number(alici) + QStringLiteral(" okudu");
    // Red for withdrawn, green once the readers equal the recipients, amber before that: 3/12 is
    // amber, 12/12 green, and 0/0 is green as well.
    auto *cip = new SoftChip(okuma_, geriCekildi_ ? kirmizi : (okuyan == alici ? yesil : kehribar), std::nullopt, 11, this);
    cip->setObjectName(QStringLiteral("okuma"));
    ust->addWidget(cip, 0, Qt::AlignVCenter);
    duzen()->addLayout(ust);

    QLabel *metin = parca::yazi(metinBicimi(duyuru, "metin"), 14, 400, this);
    metin->setObjectName(QStringLiteral("metin"));
    if (geriCekildi_) {
        QFont yazi = metin->font();
        yazi.setStrikeOut(true);
        metin->setFont(yazi);
        QPalette renk = metin->palette();
        renk.setColor(QPalette::WindowText, AppColors::secondaryText(this));
        metin->setPalette(renk);
    }
    duzen()->addWidget(metin);
    if (geriCekildi_) {
        // Kept at its height for a while after the withdrawal: the room
        // left goes below the text.
        duzen()->addStretch();
        // A withdrawn card ends here with neither an unread list nor a withdraw button, which is
        // why listeyiKur tests okumayanlarDugmesi before using it.
        return;
    }

    auto *alt = new QHBoxLayout;
    QStringList okumayanlar;
    // Anything other than an array, null included, is taken as nobody unread, and the button below
    // is then left out.
    if (const Json liste = duyuru.value("okumayanlar", Json()); liste.is_array()) {
        for (const Json &ad : liste)
            okumayanlar << gunun_akisi::metin(ad);
    }
    QLabel *adlar = nullptr;
    if (!okumayanlar.isEmpty()) {
        auto *ac = new QToolButton(this);
        okumayanlar_ = ac;
        ac->setObjectName(QStringLiteral("okumayanlar"));
        ac->setText(QStringLiteral("Okumayanlar (%1)").arg(okumayanlar.size()));
        ac->setCheckable(true);
        ac->setAutoRaise(true);
        ac->setToolButtonStyle(Qt::ToolButtonTextOnly);
        ortak::rolVer(ac, DugmeRolu::metin);
        ortak::kaydaBagla(ac, QStringLiteral("duyuru"), json_okuma::kimlik(duyuru));
        alt->addWidget(ac);
        adlar = parca::ipucu(okumayanlar.join(QStringLiteral(", ")), 12.5, this);
        adlar->setObjectName(QStringLiteral("okumayanAdlar"));
        adlar->hide();
        // The toggled signal alone shows and hides the names, so setting the button checked from
        // code opens the list just as a click does; listeyiKur relies on this for a rebuilt card.
        connect(ac, &QToolButton::toggled, adlar, &QLabel::setVisible);
    }
    alt->addStretch();
    geriCek_ = ortak::dugme(QStringLiteral("Geri çek"), DugmeRolu::metin, std::nullopt, kirmizi, this);
    geriCek_->setObjectName(QStringLiteral("geriCek"));
    // Withdrawn by its id: one the list gave none stays as it is.
    ortak::kaydaBagla(geriCek_, QStringLiteral("duyuru"), json_okuma::kimlik(duyuru));
    // The card only passes the click on. The question, the request and the new list are the work
    // of the tab's geriCek.
    connect(geriCek_, &QPushButton::clicked, this, [geriCek = std::move(geriCek)] { geriCek(); });
    alt->addWidget(geriCek_);
    duzen()->addLayout(alt);
    if (adlar)
        duzen()->addWidget(adlar);
}

// --- DuyuruYonetimiSekmesi

DuyuruYonetimiSekmesi::DuyuruYonetimiSekmesi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    // Filled by kaydirmaSutunu with the layout of the scrolled column; everything below goes into
    // it, not into the outer layout.
    QVBoxLayout *d = nullptr;
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    QScrollArea *kaydirma = parca::kaydirmaSutunu(760, QMargins(24, 16, 24, 24), d);
    // A press on what takes no keyboard of its own (a chip, the page around
    // the cards) leaves the keyboard where the user types; the page does
    // not take it either.
    kaydirma->setFocusPolicy(Qt::TabFocus);
    dis->addWidget(kaydirma);
    d->setSpacing(14);

    auto *kart = new Kart(nullptr, 20, 20);
    kart->duzen()->setSpacing(10);
    kart->duzen()->addWidget(parca::yazi(QStringLiteral("Yeni duyuru"), 16, 700, kart));
    kart->duzen()->addWidget(parca::ipucu(QStringLiteral("Öğretmenlerin telefonuna bildirim olarak düşer. Telefon "
                                                         "birkaç dakika ile yarım saat içinde alır; uygulama açıksa "
                                                         "hemen görünür."),
                                          12.5, kart));
    metin_ = new QPlainTextEdit(kart);
    metin_->setObjectName(QStringLiteral("metin"));
    metin_->setPlaceholderText(QStringLiteral("Örn. Yarın 3. ders öğretmenler odasında kısa toplantı yapılacaktır."));
    // The field grows between three and eight lines of the current font, plus 30 pixels: with a
    // line spacing of 17 that is 81 to 166 pixels.
    const int satir = metin_->fontMetrics().lineSpacing();
    metin_->setMinimumHeight(3 * satir + 30);
    metin_->setMaximumHeight(8 * satir + 30);
    kart->duzen()->addWidget(metin_);
    sayacEtiketi_ = parca::ipucu(QString(), 11.5, kart);
    sayacEtiketi_->setObjectName(QStringLiteral("sayac"));
    sayacEtiketi_->setAlignment(Qt::AlignRight);
    kart->duzen()->addWidget(sayacEtiketi_);
    // The text stops at the limit, also when longer text is pasted.
    connect(metin_, &QPlainTextEdit::textChanged, this, [this] {
        const QString yazi = metin_->toPlainText();
        if (yazi.size() > enUzunMetin) {
            // Setting the shortened text fires textChanged again. That nested call finds the text
            // within the limit and updates the form, so the outer one returns without doing it
            // twice. The cursor is moved because setPlainText puts it at the start.
            metin_->setPlainText(yazi.left(enUzunMetin));
            metin_->moveCursor(QTextCursor::End);
            return;
        }
        formuGuncelle();
    });

    hedef_ = new BolumluSecim({{QStringLiteral("Herkese"), 0}, {QStringLiteral("Seçtiklerime"), 1}}, 0, kart);
    hedef_->setObjectName(QStringLiteral("hedef"));
    connect(hedef_, &BolumluSecim::secildi, this, [this](int i) {
        herkese_ = i == 0;
        // The form is updated before the request, so the recipient area opens at once with its
        // loading mark while the accounts are still on their way.
        formuGuncelle();
        if (!herkese_)
            kullanicilariYukle();
    });
    kart->duzen()->addWidget(hedef_);

    aliciAlani_ = new QWidget(kart);
    auto *ad = new QVBoxLayout(aliciAlani_);
    ad->setContentsMargins(0, 0, 0, 0);
    aliciYukleniyor_ = new NobetSaatiYukleniyor(36, std::nullopt, aliciAlani_);
    ad->addWidget(aliciYukleniyor_, 0, Qt::AlignHCenter);
    aliciArama_ = yoklama_parcalari::aramaAlani(aliciAlani_);
    aliciArama_->setObjectName(QStringLiteral("alici_arama"));
    aliciArama_->setPlaceholderText(QStringLiteral("Kişi ara"));
    aliciArama_->setAccessibleName(aliciArama_->placeholderText());
    aliciArama_->hide();
    connect(aliciArama_, &QLineEdit::textChanged, this, &DuyuruYonetimiSekmesi::alicilariKur);
    ad->addWidget(aliciArama_);
    aliciDuzeni_ = new AkisDuzeni(nullptr, 8, 8);
    ad->addLayout(aliciDuzeni_);
    kesikAlicilar_ = uzun_liste::notEtiketi(aliciAlani_);
    ad->addWidget(kesikAlicilar_);
    kart->duzen()->addWidget(aliciAlani_);

    gonder_ = new AnaButon(QStringLiteral("Herkese gönder"), Ikon::megafon, kart);
    gonder_->setObjectName(QStringLiteral("gonder"));
    connect(gonder_, &AnaButon::clicked, this, [this] { gonder(); });
    kart->duzen()->addWidget(gonder_, 0, Qt::AlignRight);
    d->addWidget(kart);

    d->addWidget(new SectionLabel(QStringLiteral("Gönderilenler")));
    liste_ = new QVBoxLayout;
    liste_->setSpacing(10);
    d->addLayout(liste_);
    kartlar_ = new TembelListe(liste_, 0, kaydirma);
    // Room at the foot of a short page, so that it can scroll a new card
    // above the pointer out of the way.
    altBosluk_ = new QWidget;
    altBosluk_->setObjectName(QStringLiteral("altBosluk"));
    altBosluk_->setFixedHeight(0);
    d->addWidget(altBosluk_);
    d->addStretch();
    bosYerler_ = new BosYerler(this);
    kaydirma_ = kaydirma;

    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return yukle(true); });
    // Nothing has been loaded yet, so this first listeyiKur puts up the loading mark; yukle then
    // replaces it with cards, the empty notice or the error.
    formuGuncelle();
    listeyiKur();
    yukle();
}

// The one condition for sending, used both to enable the button and as the guard in gonder, so the
// two cannot disagree.
bool DuyuruYonetimiSekmesi::gonderilebilir() const
{
    return duyurular::gonderilebilir(metin_->toPlainText(), herkese_, int(secilenler_.size()), gonderiliyor_);
}

// Derives the whole form from the members and keeps nothing of its own. It has to run after each
// change to the text, the audience, the chosen ids, the loaded accounts or the sending flag;
// otherwise the button keeps an old count such as "Gönder (3 kişi)" or an old enabled state.
void DuyuruYonetimiSekmesi::formuGuncelle()
{
    sayacEtiketi_->setText(QStringLiteral("%1/%2").arg(metin_->toPlainText().size()).arg(enUzunMetin));
    aliciAlani_->setVisible(!herkese_);
    aliciYukleniyor_->setVisible(!hesaplar_);
    gonder_->setText(herkese_ ? QStringLiteral("Herkese gönder")
                              : QStringLiteral("Gönder (%1 kişi)").arg(secilenler_.size()));
    gonder_->setMesgul(gonderiliyor_);
    gonder_->setEtkin(gonderilebilir());
}

// Chips are reused as numbered slots: slot k shows the k-th account found, and aliciIdleri_[k]
// holds whose it is at the moment. With five chips and a search that finds two, slots 0 and 1 are
// relabelled and 2 to 4 hidden. The choice itself is kept by id in secilenler_, so an account that
// the search hides stays chosen.
void DuyuruYonetimiSekmesi::alicilariKur()
{
    // A chip per account would take minutes to build for a very large list:
    // beyond the bound the chips are of the accounts the search finds.
    const QList<std::pair<QString, QString>> hesaplar = hesaplar_.value_or(QList<std::pair<QString, QString>>());
    const bool aranir = hesaplar.size() > uzun_liste::azamiSatir;
    aliciArama_->setVisible(aranir);
    // Up to the bound the search field is hidden and its text ignored, so an old search cannot
    // keep anyone out of a short list.
    const QString anahtar = aranir ? excel_okuma::aramaAnahtari(aliciArama_->text()) : QString();
    QList<qsizetype> bulunan;
    for (qsizetype i = 0; i < hesaplar.size(); ++i) {
        // aliciAnahtarlari_ runs parallel to the accounts, index for index; kullanicilariYukle
        // must fill both before this method runs.
        if (anahtar.isEmpty() || aliciAnahtarlari_[i].contains(anahtar))
            bulunan.append(i);
    }
    uzun_liste::notuAyarla(kesikAlicilar_, bulunan.size(), QStringLiteral("kişi"), aranir);
    // Each letter typed in the search relabels the chips already there
    // instead of making them again.
    const qsizetype gosterilen = std::min(bulunan.size(), uzun_liste::azamiSatir);
    aliciIdleri_.resize(gosterilen);
    for (qsizetype k = 0; k < gosterilen; ++k) {
        const auto &[id, ad] = hesaplar[bulunan[k]];
        aliciIdleri_[k] = id;
        // Slots are visited in order from 0, so at most one chip is missing at each step and
        // appending it gives it exactly the index k.
        if (k == cipler_.size()) {
            auto *cip = new SelectPill(ad, vurgu, false);
            cip->setObjectName(QStringLiteral("alici"));
            // Ticked with the mouse, a chip leaves the keyboard where the
            // user types: a space in the message does not untick it. The
            // keyboard still reaches it by Tab.
            cip->setFocusPolicy(Qt::TabFocus);
            // The chip remembers its slot and not an account, since a search may have given the
            // slot to someone else since it was made. The id is looked up at the moment of the
            // click.
            connect(cip, &SelectPill::clicked, this, [this, cip, k] {
                const QString secilen = aliciIdleri_.value(k);
                if (secilenler_.contains(secilen))
                    secilenler_.removeAll(secilen);
                else
                    secilenler_.append(secilen);
                cip->setSecili(secilenler_.contains(secilen));
                formuGuncelle();
            });
            aliciDuzeni_->addWidget(cip);
            cipler_.append(cip);
        }
        SelectPill *cip = cipler_[k];
        cip->setText(ad);
        cip->setSecili(secilenler_.contains(id));
        cip->show();
    }
    for (qsizetype k = gosterilen; k < cipler_.size(); ++k)
        cipler_[k]->hide();
    formuGuncelle();
    uzun_liste::yerlestir(aliciAlani_);
}

// Returns the chips in use only: the hidden ones left from a longer result lie beyond the size of
// aliciIdleri_.
QList<QAbstractButton *> DuyuruYonetimiSekmesi::alicilar() const
{
    QList<QAbstractButton *> sonuc;
    for (qsizetype k = 0; k < aliciIdleri_.size(); ++k)
        sonuc.append(cipler_[k]);
    return sonuc;
}

// Gives the text of the error or empty notice; while the loading mark or the cards are shown it is
// empty.
QString DuyuruYonetimiSekmesi::durumMetni() const
{
    if (auto *kutu = qobject_cast<BilgiKutusu *>(durum_))
        return kutu->metin();
    return {};
}

// Takes the full list that the service returns after a send or a withdrawal, so neither needs a
// further load. An earlier load error is dropped, as listeyiKur would otherwise show it instead of
// the list.
void DuyuruYonetimiSekmesi::gonderilenleriAl(QList<Json> liste)
{
    gonderilenler_ = std::move(liste);
    hata_.reset();
    listeyiKur();
}

// Shows either one status widget or the cards. For the cards it notes sizes and the pointer's
// card, merges the new list with what is on screen, lets TembelListe replace the rows whose key
// changed, and finally puts the scroll position back. The notes must be taken before the rows are
// replaced, since the old cards may be gone afterwards.
void DuyuruYonetimiSekmesi::listeyiKur()
{
    if (durum_) {
        liste_->removeWidget(durum_);
        durum_->deleteLater();
        durum_ = nullptr;
    }
    // The order matters: an error wins even over a list loaded earlier, and a list not yet loaded
    // is told apart from one that is empty.
    if (hata_) {
        durum_ = new BilgiKutusu(*hata_, kirmizi, Ikon::hata);
    } else if (!gonderilenler_) {
        durum_ = new NobetSaatiYukleniyor(48);
    } else if (gonderilenler_->isEmpty()) {
        durum_ = new BilgiKutusu(QStringLiteral("Henüz duyuru gönderilmedi."), kehribar, Ikon::bilgi);
    }
    if (durum_) {
        gosterilen_.clear();
        kartlar_->kur(0, {});
        durum_->setObjectName(QStringLiteral("durum"));
        liste_->addWidget(durum_);
        return;
    }
    // Every 30 s the same list comes again: cards that read the same stay as
    // they are, so the view keeps its place, and an unread list the user
    // opened stays open even on a card that changed.
    QHash<QString, QSize> boylar;
    for (GonderilenKart *k : kartlar())
        boylar.insert(k->property("duyuru").toString(), k->size());
    // While the pointer is over the tab, the card under it stays where it
    // stands: an announcement that left the list leaves its card's room,
    // and the page scrolls a new one above out of the way.
    const bool uzerinde = isVisible() && underMouse();
    QWidget *sayfa = kaydirma_->widget();
    QScrollBar *cubuk = kaydirma_->verticalScrollBar();
    // The id of the card under the pointer and the distance of its top from the top of the visible
    // area. A top at 500 with the page scrolled by 300 is kept as 200.
    std::optional<std::pair<QString, int>> imlecteki;
    if (uzerinde) {
        const int imlec = sayfa->mapFromGlobal(QCursor::pos()).y();
        for (GonderilenKart *k : kartlar()) {
            const int ust = k->mapTo(sayfa, QPoint()).y();
            if (imlec >= ust && imlec < ust + k->height())
                imlecteki = {k->property("duyuru").toString(), ust - cubuk->value()};
        }
    }
    const QList<Json> &yeni = *gonderilenler_;
    QSet<QString> yeniler;
    for (const Json &d : yeni)
        yeniler.insert(duyuruKimligi(d));
    QSet<QString> gosterilmis;
    for (const Gosterilen &g : std::as_const(gosterilen_))
        gosterilmis.insert(duyuruKimligi(g.duyuru));
    // A short page gets room at its foot to scroll that far.
    if (imlecteki
        && std::any_of(yeni.cbegin(), yeni.cend(), [&](const Json &d) { return !gosterilmis.contains(duyuruKimligi(d)); }))
        altBosluk_->setFixedHeight(kaydirma_->viewport()->height());
    QList<Gosterilen> liste;
    QSet<QString> konan;
    qsizetype j = 0;
    // Moves the next new announcement into the merged list and steps j on even when its id is
    // already there, so a repeated id is shown once and the loops below still come to an end.
    const auto yeniKoy = [&] {
        const QString id = duyuruKimligi(yeni[j++]);
        if (!konan.contains(id)) {
            konan.insert(id);
            liste.append({yeni[j - 1], 0});
        }
        return id;
    };
    // Walks the old rows and pulls in new ones up to each that survives. With A, B, C on screen
    // and N, A, C arriving, the result is N, A, the room of B, C while the pointer is over the
    // tab, and N, A, C otherwise. Where the order differs, the new list's order wins.
    for (const Gosterilen &g : std::as_const(gosterilen_)) {
        const QString id = duyuruKimligi(g.duyuru);
        if (yeniler.contains(id)) {
            while (j < yeni.size() && !konan.contains(id))
                yeniKoy();
        } else if (uzerinde) {
            // A room keeps the height it already had; a card just gone leaves its last size.
            // Without a known size the default QSize has height -1, and no room is made.
            if (const int boy = g.oda ? g.oda : boylar.value(id).height(); boy > 0)
                liste.append({g.duyuru, boy});
        }
    }
    while (j < yeni.size())
        yeniKoy();
    gosterilen_ = liste;
    kartlar_->yenile(
        liste.size(),
        [this, liste](qsizetype i) -> QWidget * {
            const QString id = duyuruKimligi(liste[i].duyuru);
            // A room is a plain widget, so kartlar() passes over it and it is neither measured nor
            // taken as the card under the pointer.
            if (liste[i].oda) {
                auto *oda = new QWidget;
                oda->setObjectName(QStringLiteral("bosKart"));
                oda->setFixedHeight(liste[i].oda);
                return oda;
            }
            auto *kart = new GonderilenKart(liste[i].duyuru, [this, d = liste[i].duyuru] { geriCek(d); });
            kart->setProperty("duyuru", id);
            if (QToolButton *ac = kart->okumayanlarDugmesi()) {
                // Checked before the connection below is made: restoring an open list shows its
                // names but does not write to acikOkumayanlar_ again.
                ac->setChecked(acikOkumayanlar_.contains(id));
                connect(ac, &QToolButton::toggled, this, [this, id](bool acik) {
                    if (acik)
                        acikOkumayanlar_.insert(id);
                    else
                        acikOkumayanlar_.remove(id);
                });
            }
            return kart;
        },
        [liste](qsizetype i) -> QByteArray {
            // The "oda" prefix sets a room's key apart from a card's, which starts with the
            // record's JSON, so a card that turns into a room is replaced.
            if (liste[i].oda)
                return "oda " + QByteArray::fromStdString(liste[i].duyuru.value("id", Json()).dump()) + ' '
                    + QByteArray::number(liste[i].oda);
            // The time label says "bugün" or "dün": a card is made again
            // when the day turns.
            return QByteArray::fromStdString(liste[i].duyuru.dump()) + GonderilenKart::baslik(liste[i].duyuru).toUtf8();
        });
    for (GonderilenKart *k : kartlar()) {
        // A card that now needs less height than before is held at the old one: one of 150 that
        // needs 90 keeps 150, and the cards below do not move up. A card new to the list has no
        // old size, so its height of -1 never passes the test.
        const QSize once = boylar.value(k->property("duyuru").toString());
        const int simdi = k->hasHeightForWidth() ? k->heightForWidth(once.width()) : k->sizeHint().height();
        if (once.height() > simdi)
            bosYerler_->boyunuTut(k, once.height());
    }
    if (!imlecteki)
        return;
    for (GonderilenKart *k : kartlar()) {
        if (k->property("duyuru").toString() == imlecteki->first) {
            // The layout must be settled before the position is read. If new cards moved the top
            // from 500 to 630 and 200 was noted, the page scrolls to 430. When the card itself
            // became a room no card matches, and the scroll position is left alone.
            uzun_liste::yerlestir(k);
            cubuk->setValue(k->mapTo(sayfa, QPoint()).y() - imlecteki->second);
        }
    }
}

bool DuyuruYonetimiSekmesi::event(QEvent *olay)
{
    const bool sonuc = QWidget::event(olay);
    // The pointer left the tab: the rooms of the announcements gone close
    // up, and the room at the foot goes, where no press is aimed at them.
    if (olay->type() == QEvent::Leave || olay->type() == QEvent::Hide) {
        // Looked at again after the event has been handled: if the pointer is still or again over
        // the visible tab, the rooms stay. Otherwise listeyiKur runs with the pointer away and
        // leaves them out.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && underMouse())
                return;
            altBosluk_->setFixedHeight(0);
            if (std::any_of(gosterilen_.cbegin(), gosterilen_.cend(), [](const Gosterilen &g) { return g.oda; }))
                listeyiKur();
        });
    }
    return sonuc;
}

QList<GonderilenKart *> DuyuruYonetimiSekmesi::kartlar() const
{
    QList<GonderilenKart *> sonuc;
    for (QWidget *w : kartlar_->satirlar()) {
        if (auto *kart = qobject_cast<GonderilenKart *>(w))
            sonuc.append(kart);
    }
    return sonuc;
}

// A normal load shows its failure in place of the list; a quiet one leaves the screen as it is
// when it fails. Only normal loads raise the number: if one starts while a load numbered 1 is
// under way, it becomes 2 and the answer to 1 is dropped.
QCoro::Task<> DuyuruYonetimiSekmesi::yukle(bool sessiz)
{
    QPointer<DuyuruYonetimiSekmesi> ben(this);
    // A quiet reload takes the number of the newest normal load, so a later
    // normal load supersedes it.
    if (!sessiz)
        ++sayac_;
    const quint64 no = sayac_;
    Oturum &oturum = OturumKapsami::oku();
    try {
        const Json cevap =
            co_await oturum.istek([](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yonetim/duyurular")); });
        if (!ben || no != ben->sayac_)
            co_return;
        ben->gonderilenler_ = duyurular::liste(cevap);
        ben->hata_.reset();
    } catch (const std::exception &h) {
        if (!ben || no != ben->sayac_ || sessiz)
            co_return;
        ben->hata_ = api::hataMetni(h);
    }
    ben->listeyiKur();
}

// The accounts are fetched until it has worked once. After a failure hesaplar_ stays empty, so
// choosing "Seçtiklerime" again makes another attempt.
QCoro::Task<> DuyuruYonetimiSekmesi::kullanicilariYukle()
{
    if (hesaplar_)
        co_return;
    QPointer<DuyuruYonetimiSekmesi> ben(this);
    Oturum &oturum = OturumKapsami::oku();
    const auto &profil = oturum.profil();
    // Copied before the wait, because profil is a reference to the session's own data, which may
    // change while the request is out.
    const std::optional<QString> benimId = profil ? std::optional<QString>(profil->kullanici.id) : std::nullopt;
    try {
        const Json cevap = co_await oturum.istek(
            [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yonetim/kullanicilar")); });
        const auto liste = duyurular::alicilar(cevap, benimId);
        if (!ben)
            co_return;
        ben->hesaplar_ = liste;
        // Folded once: the search compares against these at every letter.
        ben->aliciAnahtarlari_.clear();
        for (const auto &hesap : liste)
            ben->aliciAnahtarlari_.append(excel_okuma::aramaAnahtari(hesap.second));
        ben->alicilariKur();
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
}

QCoro::Task<> DuyuruYonetimiSekmesi::gonder()
{
    if (!gonderilebilir())
        co_return;
    QPointer<DuyuruYonetimiSekmesi> ben(this);
    const QString kime = herkese_ ? QStringLiteral("okuldaki bütün öğretmenlere")
                                  : QString::number(secilenler_.size()) + QStringLiteral(" kişiye");
    const bool evet = co_await ortak::sor(this, QStringLiteral("Duyuru gönderilsin mi?"),
                                          QStringLiteral("Duyuru ") + kime + QStringLiteral(" bildirim olarak gidecek."),
                                          QStringLiteral("Vazgeç"), QStringLiteral("Gönder"));
    if (!evet || !ben)
        co_return;
    // Read once after the question and used twice: for the body, and afterwards to tell what was
    // typed while the request was out.
    const QString gonderilen = metin_->toPlainText();
    const Json govde = duyurular::govde(gonderilen, herkese_, secilenler_);
    gonderiliyor_ = true;
    formuGuncelle();
    Oturum &oturum = OturumKapsami::oku();
    auto cagri = [govde](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/yonetim/duyurular"), govde); };
    try {
        const Json cevap = co_await ButunKayit::gorulmedenYaz(oturum, cagri);
        const QList<Json> liste = duyurular::liste(cevap);
        if (ben) {
            ben->gonderilenleriAl(liste);
            // What was typed while it went out stays for the next one.
            const QString kalan = duyurular::gonderilmeyen(ben->metin_->toPlainText(), gonderilen);
            // The field is set only when something has to go, since setPlainText also resets the
            // cursor and the undo history.
            if (kalan != ben->metin_->toPlainText()) {
                ben->metin_->setPlainText(kalan);
                ben->metin_->moveCursor(QTextCursor::End);
            }
            // Back to the starting form. The ids are cleared before alicilariKur, which reads them
            // to untick the chips.
            ben->secilenler_.clear();
            ben->herkese_ = true;
            ben->hedef_->setSecili(0);
            ben->alicilariKur();
            ortak::bildir(ben, QStringLiteral("Duyuru gönderildi."));
        }
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    // Reached after success and failure alike, so the button comes back in both cases. After a
    // failure the text and the chosen people are untouched and can be sent again.
    if (ben) {
        ben->gonderiliyor_ = false;
        ben->formuGuncelle();
    }
}

// The announcement is taken by value, since the card that started this may be replaced during the
// waits. The hold taken first lasts to the end of the coroutine, so a second click on the same
// announcement meanwhile does nothing, while another one can still be withdrawn.
QCoro::Task<> DuyuruYonetimiSekmesi::geriCek(Json duyuru)
{
    const auto tutus = geriCekilenler_.al(duyuruKimligi(duyuru));
    if (!tutus)
        co_return;
    QPointer<DuyuruYonetimiSekmesi> ben(this);
    // The question says which announcement it is about.
    const bool evet = co_await ortak::sor(
        this, QStringLiteral("Duyuru geri çekilsin mi?"),
        QStringLiteral("Duyuru öğretmenlerin uygulamasından kalkar. Telefona düşmüş bildirimler silinmez."),
        QStringLiteral("Vazgeç"), QStringLiteral("Geri çek"), std::nullopt, kirmizi,
        duyurular::ilkSozcukler(metinBicimi(duyuru, "metin")));
    if (!evet || !ben)
        co_return;
    const Json id = duyuru.value("id", Json());
    const ButunKayit::Yazma cagri = [id](ApiIstemcisi &api) {
        return api.delete_(QStringLiteral("/v1/yonetim/duyurular/") + api::kimlik(id));
    };
    // The announcement as its card showed it: another sent under its id
    // since, or one changed, is asked about; one gone is said.
    const ButunKayit::Ozu ozu = duyurular::geriCekmeOzu;
    ButunKayit kayit(QStringLiteral("Duyuru"), QStringLiteral("/v1/yonetim/duyurular"),
                     ButunKayit::listede("duyurular", id, ozu));
    kayit.ozuYuklendi(ozu(duyuru));
    const ortak::GorulenDegisim degisim{
        duyurular::ilkSozcukler(metinBicimi(duyuru, "metin"))
            + QStringLiteral(" duyurusu başka bir yerden silinmiş; liste yenilendi."),
        duyurular::degisimMetni, QStringLiteral("Yine de geri çek"), true};
    // Carries the need for a reload out of the try block, because co_await is not allowed inside a
    // catch handler.
    bool gitti = false;
    try {
        const ButunKayit::Sonuc s = co_await ortak::gorulenKaydaYaz(this, kayit, degisim, cagri);
        if (s.tur == ButunKayit::Sonuc::yazildi && ben)
            ben->gonderilenleriAl(duyurular::liste(s.json));
        // In these two outcomes there is no answer with a new list to take over, so the list is
        // loaded afresh below.
        gitti = s.tur == ButunKayit::Sonuc::vazgecildi || s.tur == ButunKayit::Sonuc::yenidenYuklendi;
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
        gitti = yonetim_istekleri::kayitGitti(h);
    }
    // An announcement the service no longer has leaves the list.
    if (gitti && ben)
        co_await ben->yukle();
}
