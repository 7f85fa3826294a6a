/*
 * Shows the leave permits as cards in sections and lets the user give, end or delete one. yukle
 * fetches the list into liste_, and insa draws whatever liste_, hata_ and mesgul_ say at that
 * moment, so a change of state is followed by a call of insa. bitir and sil ask first and then
 * hand the write to islem, which holds mesgul_ until the list is read again; presses made
 * meanwhile wait in sira_. After a write yerleriTut_ keeps the cards in their places under the
 * pointer until it leaves the list.
 */
#include "ekranlar/pansiyon/pansiyon_izinleri_ekrani.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cekerek_yenileme.h"
#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ekran_iskeleti.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/secim_penceresi.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "cekirdek/mesem/mesem_modeli.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/pansiyon/izin_formu.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

using tema_renk::yesil;
using tema_renk::kirmizi;
using tema_renk::kehribar;
const QColor camgobegi = QColor::fromRgba(0xFF2A8C8C);

// A permit card: the shared card with a border in the colour of how the
// permit ended.
class IzinKarti : public QWidget
{
public:
    IzinKarti(const QColor &kenar, QWidget *ebeveyn)
        : QWidget(ebeveyn)
        , kenar_(kenar)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        AppDecor::card(this, 16, kenar_).ciz(p, QRectF(rect()));
    }

private:
    QColor kenar_;
};

// Wrapping lets a long name or note make the card taller instead of wider.
QLabel *sarili(const QString &metin, const QFont &yazi, ortak::TemaRengi rol, QWidget *ebeveyn)
{
    QLabel *l = ortak::etiket(metin, yazi, rol, ebeveyn);
    l->setWordWrap(true);
    return l;
}

} // namespace

PansiyonIzinleriEkrani::PansiyonIzinleriEkrani(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("pansiyon_izinleri_ekrani"));
    iskelet_ = new EkranIskeleti(QStringLiteral("Pansiyon izinleri"), QStringLiteral("İzinler yükleniyor…"), 760,
                                 [this] { yukle(); });
    iskelet_->geriEkle([this] { kapat(); });
    mesgulCubugu_ = iskelet_->mesgulCubuguEkle();
    // The bar comes and goes with every action: the list under it stays.
    ortak::yeriniKoru(mesgulCubugu_);
    icerik_ = iskelet_->sayfaDuzeni();
    icerik_->setSpacing(10);
    satirlar_ = new TembelListe(icerik_, 0, iskelet_->kaydirma());
    // Room for the floating button under the last card.
    icerik_->addSpacing(90);
    icerik_->addStretch();
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(iskelet_);

    izinVer_ = new QPushButton(QStringLiteral("İzin ver"), this);
    izinVer_->setObjectName(QStringLiteral("izin_ver"));
    izinVer_->setMinimumHeight(48);
    izinVer_->setStyleSheet(QStringLiteral("QPushButton { font-weight: 800; border-radius: 24px; padding: 0 22px; }"));
    ortak::rolVer(izinVer_, DugmeRolu::birincil);
    ortak::ikonVer(izinVer_, Ikon::arti);
    izinVer_->hide();
    connect(izinVer_, &QPushButton::clicked, this, [this] { izinVer(); });
    // A press that comes while an action runs goes to the queue instead of being lost; izinVer
    // then works on the list as it stands when its turn comes.
    ortak::mesgulkenBasilinca(izinVer_, [this] { sirayaAl([this] { return izinVer(); }); });

    // eventFilter needs the viewport's Leave and Hide events to end the hold on the cards' places.
    iskelet_->kaydirma()->viewport()->installEventFilter(this);
    new CekerekYenileme(iskelet_->kaydirma(), [this] { return yukle(); });
    // The condition keeps this refresh out while an action runs; islem reads the list again itself
    // after its write.
    tazelenir_ = Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return yukle(); },
                                      {true, [this] { return !mesgul_; }});
    OturumKapsami::of(this, [this] { insa(); });
    // Drawn once before the load: with neither a list nor an error yet, this shows the loading
    // state.
    insa();
    yukle();
}

void PansiyonIzinleriEkrani::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    izinVer_->adjustSize();
    // The button is in no layout, so it is placed by hand, 28 from the right edge and 24 from the
    // bottom. In a screen of 800 by 600, a button of 120 by 48 goes to 652, 528. It is raised
    // because the skeleton fills the same area.
    izinVer_->move(width() - izinVer_->width() - 28, height() - izinVer_->height() - 24);
    izinVer_->raise();
}

bool PansiyonIzinleriEkrani::eventFilter(QObject *nesne, QEvent *olay)
{
    if (yerleriTut_ && nesne == iskelet_->kaydirma()->viewport()) {
        // Hidden, the list takes its order with the next load that shows it.
        if (olay->type() == QEvent::Hide)
            yerleriTut_ = false;
        if (olay->type() == QEvent::Leave) {
            // The flag has to fall before insa, which would otherwise lay the cards out in their
            // held places once more.
            yerleriTut_ = false;
            insa();
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

void PansiyonIzinleriEkrani::kapat()
{
    // The first page of a stack has nothing under it to return to, so it is not closed as a page;
    // it closes only when it is a window of its own.
    if (BolumYigini *y = BolumYigini::bul(this); y && y->ilkEkran() != this)
        BolumYigini::sayfaKapat(this);
    else if (isWindow())
        close();
}

// Each load takes a number, and only the newest may change the state. If load 4 answers after load
// 5 has started, it finds 5 in yuklemeNo_ and drops its answer, so an older list can't replace a
// newer one.
QCoro::Task<> PansiyonIzinleriEkrani::yukle()
{
    // The screen may be destroyed while the request is under way. The guarded pointer turns null
    // then, so after each co_await members are reached through it and only once it is checked.
    QPointer<PansiyonIzinleriEkrani> ben(this);
    const int no = ++yuklemeNo_;
    try {
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/pansiyon/izinler")); };
        const Json cevap = co_await OturumKapsami::oku().istek(cagri);
        if (!ben || ben->yuklemeNo_ != no)
            co_return;
        // Parsing throws before the assignment takes place, so a malformed answer leaves the list
        // already shown as it was.
        ben->liste_ = PansiyonIzinListesi::json(cevap);
        ben->hata_.reset();
    } catch (const std::exception &h) {
        // Over a list already shown a failure is silent.
        if (ben && ben->yuklemeNo_ == no)
            ben->hata_ = api::hataMetni(h);
    }
    if (ben)
        ben->insa();
}

// The shared path of ending and deleting: marks the screen busy, writes through gorulenKaydaYaz,
// reports, reloads and frees the screen again. The arguments are taken by value because the card
// and the list they came from may be replaced while the coroutine waits. onay and sonra word the
// question asked when the permit has changed since it was shown.
QCoro::Task<> PansiyonIzinleriEkrani::islem(PansiyonIzni izin, QString yontem, QString yol, std::optional<Json> govde,
                                           QString mesaj, QString onay, QString sonra)
{
    QPointer<PansiyonIzinleriEkrani> ben(this);
    if (!liste_)
        co_return;
    mesgul_ = true;
    insa();
    std::optional<QString> hata;
    bool yeniden = false;
    // Taken before the first wait, while liste_ is still the list the user sees; a reload in
    // between would make the extract match the new state and hide the change.
    const Json gorulen = pansiyon_izinleri::izinOzu(*liste_, izin);
    ButunKayit kayit(izin.izinTuru, QStringLiteral("/v1/pansiyon/izinler"),
                     [id = izin.id](const Json &okunan) { return pansiyon_izinleri::izinOzu(okunan, id); });
    kayit.ozuYuklendi(gorulen);
    const ortak::GorulenDegisim degisim{
        QString::fromStdString(gorulen.value("ogrenci", std::string())) + QLatin1Char(' ') + izin.izinTuru
            + QStringLiteral(" izni başka bir yerden silinmiş; liste yenilendi."),
        [sonra](const Json &once, const Json &simdi) { return pansiyon_izinleri::izinDegisimMetni(once, simdi, sonra); },
        onay, yontem == QLatin1String("DELETE")};
    try {
        const ButunKayit::Yazma cagri = [yontem, yol, govde](ApiIstemcisi &api) {
            // A delete goes out without the body; govde is used by the post only.
            if (yontem == QLatin1String("DELETE"))
                return api.delete_(yol);
            return api.post(yol, govde);
        };
        const ButunKayit::Sonuc s = co_await ortak::gorulenKaydaYaz(this, kayit, degisim, cagri);
        if (ben && s.tur == ButunKayit::Sonuc::yazildi) {
            ortak::bildir(ben, mesaj);
            // The pointer may stand over the list without the list
            // knowing (a dialog over it just closed): it holds until the
            // pointer leaves it.
            ben->yerleriTut_ = true;
        }
        // Not written for a colleague's change: the list shows it.
        yeniden = s.tur != ButunKayit::Sonuc::gitti;
    } catch (const std::exception &h) {
        hata = api::hataMetni(h);
    }
    if (ben && hata)
        ortak::bildir(ben, *hata, true);
    if (ben && yeniden)
        co_await ben->yukle();
    if (ben) {
        // Freed only after the reload, so the buttons come back over the new list. It also has to
        // come before siradakiler, whose loop does nothing while mesgul_ is set.
        ben->mesgul_ = false;
        ben->insa();
        ben->siradakiler();
    }
}

void PansiyonIzinleriEkrani::sirayaAl(std::function<QCoro::Task<>()> eylem)
{
    sira_.append(std::move(eylem));
    siradakiler();
}

// Runs the waiting presses one at a time, in the order they came. It is called both when a press
// is queued and when islem ends, since either may be the moment at which work can go on.
QCoro::Task<> PansiyonIzinleriEkrani::siradakiler()
{
    // An action started from the loop below ends in islem, which calls this method again. That
    // inner call returns here, and the outer loop takes the next press, so two loops never run
    // side by side.
    if (siraIsleniyor_)
        co_return;
    QPointer<PansiyonIzinleriEkrani> ben(this);
    siraIsleniyor_ = true;
    // Checked anew after each action: the screen may be gone, or a directly clicked button may
    // have started another action. In that case the rest stays queued until that islem ends.
    while (ben && !ben->mesgul_ && !ben->sira_.isEmpty()) {
        const std::function<QCoro::Task<>()> eylem = ben->sira_.takeFirst();
        co_await eylem();
    }
    if (ben)
        ben->siraIsleniyor_ = false;
}

// Carries out a queued press. Only the id was kept, because the action before it may have replaced
// the list.
QCoro::Task<> PansiyonIzinleriEkrani::izinIcin(QString izinId, bool silme)
{
    // The permit as the list holds it now, while the button is still offered.
    if (!liste_)
        co_return;
    for (const PansiyonIzni &izin : liste_->izinler) {
        // A permit that has ended meanwhile, or can no longer be deleted, is passed over, so the
        // queued press does nothing instead of acting on a stale card.
        if (izin.id != izinId || izin.donusDurumu || (silme && !pansiyon_izinleri::silinebilir(izin, liste_->bugun)))
            continue;
        if (silme)
            co_await sil(izin);
        else
            co_await bitir(izin);
        co_return;
    }
}

QCoro::Task<> PansiyonIzinleriEkrani::bitir(PansiyonIzni izin)
{
    if (!liste_)
        co_return;
    QPointer<PansiyonIzinleriEkrani> ben(this);
    // Copied before the dialog opens: the answer is an index into the names shown, and a reload
    // meanwhile could put other roll calls in liste_. Index 1 has to mean the second name the user
    // read.
    const QList<IzinSecenegi> turler = liste_->turler;
    QStringList adlar;
    for (const IzinSecenegi &t : turler)
        adlar.append(t.ad);
    const QString metin = pansiyon_izinleri::bitirMetni(liste_->ogrenci(izin.ogrenciId));
    const std::optional<int> secilen = co_await secim_penceresi::sor(this, QStringLiteral("Öğrenci döndü"), adlar, metin);
    if (!ben || !secilen)
        co_return;
    QString yol;
    // The path is built before islem is called, so a refused id ends here with a message and the
    // screen never turns busy.
    try {
        // An id of "." or ".." would name another resource once resolved.
        yol = QStringLiteral("/v1/pansiyon/izinler/") + api::yolParcasi(izin.id) + QStringLiteral("/bitir");
    } catch (const std::exception &h) {
        ortak::bildir(ben, api::hataMetni(h), true);
        co_return;
    }
    Json govde = Json::object();
    govde["donus_tur_id"] = turler[*secilen].id.toStdString();
    co_await ben->islem(izin, QStringLiteral("POST"), yol, govde, QStringLiteral("İzin bitirildi."),
                        QStringLiteral("Yine de bitir"), QStringLiteral("Bitirirseniz bu izin biter."));
}

QCoro::Task<> PansiyonIzinleriEkrani::sil(PansiyonIzni izin)
{
    if (!liste_)
        co_return;
    QPointer<PansiyonIzinleriEkrani> ben(this);
    const QString metin = pansiyon_izinleri::silMetni(liste_->ogrenci(izin.ogrenciId), izin);
    // The text is made from the permit as its card showed it. A change elsewhere since then is
    // dealt with later in islem, which compares the extracts.
    const bool evet = co_await ortak::sor(this, QStringLiteral("İzni sil"), metin, QStringLiteral("Vazgeç"),
                                          QStringLiteral("Sil"), std::nullopt, kirmizi);
    if (!ben || !evet)
        co_return;
    QString yol;
    try {
        yol = QStringLiteral("/v1/pansiyon/izinler/") + api::yolParcasi(izin.id);
    } catch (const std::exception &h) {
        ortak::bildir(ben, api::hataMetni(h), true);
        co_return;
    }
    co_await ben->islem(izin, QStringLiteral("DELETE"), yol, std::nullopt, QStringLiteral("İzin silindi."),
                        QStringLiteral("Yine de sil"), QStringLiteral("Silerseniz bu kayıt silinir."));
}

QCoro::Task<> PansiyonIzinleriEkrani::izinVer()
{
    if (!liste_)
        co_return;
    // The form starts on the first leave type and the first roll call, so without one of each it
    // would open with an empty id.
    if (liste_->turler.isEmpty() || liste_->izinTurleri.isEmpty()) {
        ortak::bildir(this,
                      QStringLiteral("Açık yoklama türü ya da izin türü yok. Yönetici, Yönetim & Ayarlar > Okul & Müdür "
                                     "bölümünden ekleyebilir."),
                      true);
        co_return;
    }
    QDate bugun;
    try {
        // The form counts its days from the server's today. A text that is no date throws, and the
        // form is not opened.
        bugun = mesem_modeli::gun(liste_->bugun).date();
    } catch (const std::exception &h) {
        ortak::bildir(this, api::hataMetni(h), true);
        co_return;
    }
    QPointer<PansiyonIzinleriEkrani> ben(this);
    auto *form = new IzinFormu(bugun, liste_->ogrenciler, liste_->izinTurleri, liste_->turler, OturumKapsami::oku());
    // Fetched before the page opens and shared, so the result can still be read after the form is
    // destroyed.
    const std::shared_ptr<bool> sonuc = form->sonuc();
    co_await BolumYigini::acVeBekle(this, form);
    if (ben && *sonuc)
        co_await ben->yukle();
}

QStringList PansiyonIzinleriEkrani::bolumBasliklari() const
{
    QStringList s;
    for (SectionLabel *l : iskelet_->sayfa()->findChildren<SectionLabel *>())
        s.append(l->metin());
    return s;
}

QList<QWidget *> PansiyonIzinleriEkrani::kartlar() const
{
    QList<QWidget *> s;
    // Found by object name, so the blank places that yerindeTutulan puts in for missing cards are
    // not among them.
    for (QWidget *w : iskelet_->sayfa()->findChildren<QWidget *>(QStringLiteral("izin_karti")))
        s.append(w);
    return s;
}

// Joins what kart draws and which buttons it offers, so equal keys mean the card can stay.
// Anything new drawn on the card has to be added here, or a change in it won't show. mesgul_ is
// left out on purpose of this rule: insa sets the buttons' state on standing cards. The separator
// keeps neighbouring fields apart, so "ab" and "c" differ from "a" and "bc".
QString PansiyonIzinleriEkrani::kartAnahtari(const PansiyonIzni &izin) const
{
    const QString &bugun = liste_->bugun;
    const Ogrenci *o = liste_->ogrenci(izin.ogrenciId);
    return QStringList{QStringLiteral("kart"),
                       izin.id,
                       izin.izinTuru,
                       pansiyon_izinleri::durumCipi(izin, bugun).value_or(QString()),
                       o ? o->tamAd() + QLatin1Char('\n') + pansiyon_izinleri::ogrenciSatiri(*o) : QString(),
                       rapor_verileri::izinAraligi(izin),
                       izin.aciklama,
                       izin.veren,
                       izin.donusDurumu.value_or(QStringLiteral("-")),
                       pansiyon_izinleri::silinebilir(izin, bugun) ? QStringLiteral("sil") : QString()}
        .join(QChar(0x1f));
}

QWidget *PansiyonIzinleriEkrani::kart(const PansiyonIzni &izin, QWidget *ebeveyn)
{
    const QString &bugun = liste_->bugun;
    const QColor kenar = izin.dondu() ? yesil : izin.donusDurumu == QLatin1String("yok") ? kirmizi : kehribar;
    auto *k = new IzinKarti(kenar, ebeveyn);
    k->setObjectName(QStringLiteral("izin_karti"));
    k->setProperty("izin", izin.id);
    // A card made for another permit where a card stood may look just like
    // it (two students off the list on the same leave, a permit given
    // twice): its permit tells it from that one, and the same permit's card
    // from the others wherever a refresh puts it.
    ortak::kayitKimligi(k, QStringLiteral("izin:") + izin.id);
    auto *d = new QVBoxLayout(k);
    d->setContentsMargins(16, 14, 16, 14);
    d->setSpacing(6);
    const Ogrenci *o = liste_->ogrenci(izin.ogrenciId);
    auto *ilk = new QHBoxLayout;
    QLabel *ad = sarili(o ? o->tamAd() : QStringLiteral("Listeden çıkmış öğrenci"), AppTheme::yazi(15, 700),
                        ortak::TemaRengi::yazi, k);
    ad->setObjectName(QStringLiteral("ad"));
    ilk->addWidget(ad, 1);
    ilk->addWidget(new SoftChip(izin.izinTuru, kehribar, std::nullopt, 11, k));
    if (const std::optional<QString> durum = pansiyon_izinleri::durumCipi(izin, bugun)) {
        auto *cip = new SoftChip(*durum, izin.donusDurumu == QLatin1String("yok") ? kirmizi : yesil,
                                 izin.dondu() ? std::optional(Ikon::onay) : std::nullopt, 11, k);
        cip->setObjectName(QStringLiteral("durum_cipi"));
        cip->setAccessibleName(*durum);
        ilk->addWidget(cip);
    }
    d->addLayout(ilk);
    if (o)
        d->addWidget(sarili(pansiyon_izinleri::ogrenciSatiri(*o), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, k));
    d->addWidget(sarili(rapor_verileri::izinAraligi(izin), AppTheme::yazi(13, 600), ortak::TemaRengi::yazi, k));
    if (!izin.aciklama.isEmpty()) {
        QFont italik = AppTheme::yazi(12);
        italik.setItalic(true);
        d->addWidget(sarili(QStringLiteral("Not: ") + izin.aciklama, italik, ortak::TemaRengi::ikincilYazi, k));
    }
    d->addWidget(sarili(QStringLiteral("İzni veren: ") + izin.veren, AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, k));
    // Only an open permit has buttons. Ending is offered for each of these, deleting just while
    // silinebilir allows it.
    if (!izin.donusDurumu) {
        auto *dugmeler = new QHBoxLayout;
        dugmeler->addStretch();
        if (pansiyon_izinleri::silinebilir(izin, bugun)) {
            auto *sil = ortak::dugme(QStringLiteral("Sil"), DugmeRolu::tehlike, Ikon::cop, std::nullopt, k);
            sil->setObjectName(QStringLiteral("sil"));
            sil->setEnabled(!mesgul_);
            // The click holds a copy of the permit as drawn, which is what the user decided on;
            // the queued press below holds the id and looks the permit up again.
            connect(sil, &QPushButton::clicked, this, [this, izin] { this->sil(izin); });
            // Pressed while another action runs, it waits for it to end.
            ortak::mesgulkenBasilinca(sil, [this, id = izin.id] { sirayaAl([this, id] { return izinIcin(id, true); }); });
            dugmeler->addWidget(sil);
        }
        auto *dondu = ortak::dugme(QStringLiteral("Döndü"), DugmeRolu::cerceveli, Ikon::onay, std::nullopt, k);
        dondu->setObjectName(QStringLiteral("dondu"));
        dondu->setEnabled(!mesgul_);
        connect(dondu, &QPushButton::clicked, this, [this, izin] { bitir(izin); });
        ortak::mesgulkenBasilinca(dondu, [this, id = izin.id] { sirayaAl([this, id] { return izinIcin(id, false); }); });
        dugmeler->addWidget(dondu);
        d->addLayout(dugmeler);
    }
    // A card that keeps the height it had with its buttons keeps the room
    // under its lines.
    d->addStretch();
    return k;
}

// Draws the whole state and can be called at any time. It compares keys rather than clearing the
// page, so repeated calls are cheap for cards that have not changed.
void PansiyonIzinleriEkrani::insa()
{
    iskelet_->okuluYaz();
    mesgulCubugu_->setVisible(mesgul_);
    izinVer_->setVisible(liste_.has_value());
    izinVer_->setEnabled(!mesgul_);
    // An error takes the page only while no list has been loaded; afterwards the last list stays
    // in view.
    if (!liste_) {
        if (hata_)
            iskelet_->hataGoster(*hata_);
        else
            iskelet_->yukleniyorGoster();
        return;
    }
    iskelet_->sayfaGoster();
    QWidget *sayfa = icerik_->parentWidget();
    // What the list shows, each part with the key of what it says: a part
    // that says the same again stays the same widget where it was, and a
    // refresh that brought nothing new touches no card.
    QList<Parca> parcalar;
    parcalar.append({QStringLiteral("bilgi"), {}, [sayfa] {
                         return new BilgiKutusu(QStringLiteral("İzin süresince öğrenci yoklamalarda kendiliğinden \"izinli\" "
                                                               "görünür; işaretlemeniz gerekmez. Erken dönerse \"Döndü\"ye "
                                                               "basın ya da yoklamada \"Var\" işaretleyin."),
                                                camgobegi, Ikon::bilgi, sayfa);
                     }});
    // Adds a section's heading, cards and empty text. bos decides what an empty section does: with
    // a text it shows a heading such as "Süren izinler (0)" and the text under it, without one it
    // vanishes, as "Bugün biten izinler" does. The count is part of the heading's key, so a new
    // count makes a new heading.
    const auto bolum = [&](const QString &baslik, const QList<PansiyonIzni> &izinler, const QString &bos) {
        if (izinler.isEmpty() && bos.isEmpty())
            return;
        const QString etiket = baslik + QStringLiteral(" (") + QString::number(izinler.size()) + QLatin1Char(')');
        parcalar.append({QStringLiteral("bolum") + QChar(0x1f) + etiket, {},
                         [etiket, sayfa] { return new SectionLabel(etiket, std::nullopt, nullptr, sayfa); }});
        for (const PansiyonIzni &i : izinler)
            parcalar.append({kartAnahtari(i), i.id, [this, i, sayfa] { return kart(i, sayfa); }});
        if (izinler.isEmpty()) {
            parcalar.append({QStringLiteral("bos") + QChar(0x1f) + bos, {}, [bos, sayfa] {
                                 QLabel *l = ortak::etiket(bos, AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, sayfa);
                                 l->setObjectName(QStringLiteral("bos"));
                                 return l;
                             }});
        }
    };
    using Bolum = PansiyonIzinListesi::Bolum;
    bolum(QStringLiteral("Süren izinler"), liste_->bolum(Bolum::suren), QStringLiteral("Şu an izinde öğrenci yok."));
    bolum(QStringLiteral("Bugün biten izinler"), liste_->bolum(Bolum::bugunBiten), QString());
    bolum(QStringLiteral("İleri tarihli izinler"), liste_->bolum(Bolum::ileri), QStringLiteral("İleri tarihli izin yok."));
    if (yerleriTut_)
        parcalar = yerindeTutulan(parcalar);
    // Stored after the hold is applied, so the parts match the rows on screen index by index;
    // yerindeTutulan relies on that when it reads their heights.
    gosterilen_ = parcalar;
    QList<QByteArray> anahtarlar;
    for (const Parca &parca : std::as_const(parcalar))
        anahtarlar.append(parca.anahtar.toUtf8());
    // Both functions hold their own copies, so they stay valid after insa has returned.
    satirlar_->yenile(parcalar.size(), [parcalar](qsizetype i) { return parcalar[i].yap(); },
                      [anahtarlar](qsizetype i) { return anahtarlar[i]; });
    // Cards kept from before were made under an earlier mesgul_, which their key doesn't hold, so
    // their buttons are set here.
    for (QPushButton *b : sayfa->findChildren<QPushButton *>()) {
        if (b->objectName() == QLatin1String("sil") || b->objectName() == QLatin1String("dondu"))
            b->setEnabled(!mesgul_);
    }
}

// Lays the new parts over the places of the old ones, so no card slides under the pointer after a
// write. With a heading, A and B shown and A deleted, the result is the heading, a blank as tall
// as A, and B. Headings and empty texts stay as they were, old count included, until the hold
// ends.
QList<PansiyonIzinleriEkrani::Parca> PansiyonIzinleriEkrani::yerindeTutulan(const QList<Parca> &yeni) const
{
    QHash<QString, Parca> kartlar;
    for (const Parca &p : yeni) {
        if (!p.izinId.isEmpty())
            kartlar.insert(p.izinId, p);
    }
    const QList<QWidget *> &yapilan = satirlar_->satirlar();
    // Its own key while held: once the list takes its new order the card is
    // made again without the height it held.
    const QString tutulan = QString(QChar(0x1f)) + QStringLiteral("tutulan");
    const QString bosYer = QStringLiteral("bos_yer") + QChar(0x1f);
    QList<Parca> sonuc;
    for (qsizetype i = 0; i < gosterilen_.size(); ++i) {
        const Parca &eski = gosterilen_[i];
        // Unchanged cards and parts without a permit stay. Each permit placed is taken out of
        // kartlar, so what is left at the end is what had no place before.
        if (eski.izinId.isEmpty() || (kartlar.contains(eski.izinId) && kartlar.value(eski.izinId).anahtar == eski.anahtar)) {
            sonuc.append(eski);
            kartlar.remove(eski.izinId);
            continue;
        }
        // A row that has no widget yet has no height to hold, so it counts as 0.
        const int boy = i < yapilan.size() ? yapilan[i]->height() : 0;
        if (const auto yerine = kartlar.constFind(eski.izinId); yerine != kartlar.cend()) {
            const std::function<QWidget *()> yap = yerine->yap;
            // A minimum, not a fixed height: a card that lost its buttons leaves no gap to close,
            // while one with more text may still grow.
            sonuc.append({yerine->anahtar + tutulan, eski.izinId, [yap, boy] {
                              QWidget *w = yap();
                              w->setMinimumHeight(boy);
                              return w;
                          }});
            kartlar.remove(eski.izinId);
        } else if (eski.anahtar.startsWith(bosYer)) {
            // Already a blank from an earlier round. Keeping the part keeps its key and height.
            sonuc.append(eski);
        } else {
            QWidget *sayfa = icerik_->parentWidget();
            sonuc.append({bosYer + eski.izinId + tutulan, eski.izinId, [boy, sayfa] {
                              auto *w = new QWidget(sayfa);
                              w->setFixedHeight(boy);
                              return w;
                          }});
        }
    }
    // Permits that were not on screen before go to the end, outside their section, where they push
    // nothing aside; the next build without the hold sorts them in.
    for (const Parca &p : yeni) {
        if (kartlar.contains(p.izinId))
            sonuc.append(p);
    }
    return sonuc;
}
