/*
 * Reads the timetable list from the server, keeps it in veri_ and shows it as rows, then runs the
 * actions that start from it. The actions are coroutines on the UI thread that hold a QPointer to
 * the screen and look at it after a wait, because the screen may be gone by then. A successful one
 * leads back to yukle(), the one place that replaces veri_ and rebuilds the rows; guncelle() then
 * picks the visible page from veri_ and hata_. Creating and importing both end in ac(), which
 * opens the editor. Only the parsing of an import leaves the UI thread.
 */
#include "ekranlar/ders_programi/ders_programlari_ekrani.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dosya_secimi.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/metin_formu.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ders_motoru/src/asc_iceri.h"
#include "ders_motoru/src/duzenleme.h"
#include "ders_motoru/src/hazirlik.h"
#include "ekranlar/ders_programi/asc_esleme_sayfasi.h"
#include "ekranlar/ders_programi/ders_cizelgesi_ekrani.h"
#include "bilesenler/bolum_yigini.h"
#include "theme/app_theme.h"

#include <QCoro/QCoroSignal>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <thread>

namespace {

// The list is read here, new and copied timetables are posted here, and sil() names it as the list
// its record belongs to.
const QString kListe = QStringLiteral("/v1/yonetim/ders-programlari");

// kopyala() reads and sil() deletes at this address. The id passes through api::yolParcasi first,
// so that it joins the path as one part.
QString programYolu(const QString &id)
{
    return kListe + QLatin1Char('/') + api::yolParcasi(id);
}

// One saved timetable: a click opens it. A refresh gives it the
// timetable's new texts in place.
class ProgramSatiri : public QWidget
{
public:
    using Eylem = std::function<void(const ProgramOzeti &)>;

    // The two buttons' callbacks move into their connections, and the one for a click on the row
    // stays in ac_. All three are handed program_ as it is at the time of the click, not the p
    // given here, so after yenile() they act on the newest summary.
    ProgramSatiri(const ProgramOzeti &p, Eylem ac, Eylem kopyala, Eylem sil, QWidget *ebeveyn)
        : QWidget(ebeveyn), program_(p), ac_(std::move(ac))
    {
        setObjectName(QStringLiteral("program_") + p.id);
        setCursor(ortak::kaydaBagla(this, QStringLiteral("program"), p.id) ? Qt::PointingHandCursor
                                                                           : Qt::ArrowCursor);
        // With this attribute Qt repaints the row when the pointer enters or leaves; paintEvent()
        // depends on it, since it asks underMouse() for the tint.
        setAttribute(Qt::WA_Hover);
        auto *d = new QHBoxLayout(this);
        d->setContentsMargins(16, 12, 12, 12);
        d->setSpacing(12);
        auto *ikon = new QLabel(this);
        // The picture is given as a function instead of a finished pixmap, so it can be drawn
        // again with the accent colour of the moment.
        ortak::temaResmiVer(ikon, [ikon] { return cizelge_ogeleri::ikonResmi(CizelgeIkonu::takvim, 24, AppColors::accentText(ikon)); });
        d->addWidget(ikon);
        auto *metinler = new QVBoxLayout;
        metinler->setSpacing(2);
        baslik_ = ortak::etiket(p.ad, AppTheme::yazi(15, 800), ortak::TemaRengi::yazi, this);
        baslik_->setObjectName(QStringLiteral("baslik"));
        metinler->addWidget(baslik_);
        ozet_ = ortak::etiket(ders_programi_modeli::ozetMetni(p), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, this);
        ozet_->setObjectName(QStringLiteral("ozet"));
        metinler->addWidget(ozet_);
        d->addLayout(metinler, 1);
        QPushButton *k = cizelge_ogeleri::ikonDugmesi(CizelgeIkonu::kopya, QStringLiteral("Kopyala"), this);
        k->setObjectName(QStringLiteral("kopyala"));
        connect(k, &QPushButton::clicked, this, [this, kopyala = std::move(kopyala)] { kopyala(program_); });
        d->addWidget(k);
        QPushButton *s = cizelge_ogeleri::ikonDugmesi(CizelgeIkonu::sil, QStringLiteral("Sil"), this);
        s->setObjectName(QStringLiteral("sil"));
        ortak::rolVer(s, DugmeRolu::ikon, QColor::fromRgba(AppTheme::kirmizi));
        connect(s, &QPushButton::clicked, this, [this, sil = std::move(sil)] { sil(program_); });
        d->addWidget(s);
    }

    const ProgramOzeti &program() const { return program_; }
    // The whole summary is replaced and not only the labels, because the click callbacks read
    // program_ and sil() compares the server's state with it. The id must stay the same: the
    // object name and the record link were set from it in the constructor and are not renewed
    // here.
    void yenile(const ProgramOzeti &p)
    {
        program_ = p;
        baslik_->setText(p.ad);
        ozet_->setText(ders_programi_modeli::ozetMetni(p));
    }
    // Taken from the labels and not from program_, so satirlar() reports what is really on show.
    std::pair<QString, QString> metinler() const { return {baslik_->text(), ozet_->text()}; }

protected:
    // The hover tint uses the same 2 pixel inset and the same radius of 14 as the card, so it
    // covers the card exactly and does not spill over its edge.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        AppDecor::card(this, 14).ciz(p, QRectF(rect()).adjusted(2, 2, -2, -2));
        if (underMouse()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(AppColors::saydam(AppColors::accentText(this), 0.05));
            p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 14, 14);
        }
    }
    // The row opens on release, and only while the pointer is still inside it, so a press dragged
    // off the row opens nothing. A left click on one of the two buttons is taken by the button and
    // does not arrive here.
    void mouseReleaseEvent(QMouseEvent *olay) override
    {
        if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
            ac_(program_);
    }

private:
    ProgramOzeti program_;
    Eylem ac_;
    QLabel *baslik_;
    QLabel *ozet_;
};

} // namespace

namespace ders_programlari_ekrani {

// The caller's thread stays free: the worker parses, stores its outcome in the shared Sonuc and
// posts the end, while this coroutine sleeps on the relay's signal. The relay lives in the
// coroutine's frame, so the worker may use its address until the signal has come.
QCoro::Task<AscSonucu> ascDosyasiniOku(QByteArray bayt)
{
    // The worker fills one of the two fields before it posts the end, and the coroutine reads them
    // only after that, so no lock is needed.
    struct Sonuc
    {
        std::optional<AscSonucu> deger;
        std::exception_ptr hata;
    };
    // Worker and coroutine each hold a share, so the result lives until the later of the two lets
    // go.
    auto sonuc = std::make_shared<Sonuc>();
    IsciBekleyici bekleyici;
    // The worker gets its own copy of the bytes and hands back one result.
    std::thread([bayt = std::move(bayt), sonuc, alici = &bekleyici] {
        // An exception leaving a thread's function would end the whole process. It is kept as a
        // pointer instead and thrown again in the coroutine, where the caller can catch it.
        try {
            hazirlik::AscProgrami p = hazirlik::ascProgrami(asc_iceri::ascMetni(bayt));
            sonuc->deger = AscSonucu{std::move(p.belge), std::move(p.notlar)};
        } catch (...) {
            sonuc->hata = std::current_exception();
        }
        // The queued call makes the signal go out on the relay's own thread. A worker that
        // finishes before the wait below has begun is not missed: its call stays in the event
        // queue until the coroutine has suspended and the event loop runs again.
        QMetaObject::invokeMethod(alici, [alici] { Q_EMIT alici->bitti(); }, Qt::QueuedConnection);
    }).detach();
    co_await qCoro(&bekleyici, &IsciBekleyici::bitti);
    if (sonuc->hata)
        std::rethrow_exception(sonuc->hata);
    co_return std::move(*sonuc->deger);
}

// "plan.XML" gives "plan", "plan.xml.bak" stays as it is, and a file called just ".xml" gives an
// empty name.
QString ascAdi(const QString &dosyaAdi)
{
    return dosyaAdi.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive) ? dosyaAdi.chopped(4) : dosyaAdi;
}

// The reference leads to one static function object, so an assignment to it changes the dialog for
// all later imports. A closed dialog and a file that cannot be opened both come back as no choice,
// which ends ascIceAktar() without a message.
DosyaSecici &dosyaSecici()
{
    static DosyaSecici secici = [](QWidget *baglam) -> QCoro::Task<std::optional<std::pair<QString, QByteArray>>> {
        const QStringList secilen = co_await dosya_secimi::acmaPenceresi()(
            baglam, QStringLiteral("aSc dosyasını seçin"), QStringLiteral("aSc XML (*.xml)"), false);
        if (secilen.isEmpty())
            co_return std::nullopt;
        const QString yol = secilen.front();
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly))
            co_return std::nullopt;
        // A file beyond what the reader takes is read only far enough to be refused.
        co_return std::pair{QFileInfo(yol).fileName(), f.read(asc_iceri::kEnBuyukDosya + 1)};
    };
    return secici;
}

} // namespace ders_programlari_ekrani

// The widgets are built once; later calls change only their contents and the current page. The
// order at the end matters: guncelle() writes to the title, the import button, the error box and
// the stack, so the session callback, the first guncelle() and the first read come after all of
// these exist.
DersProgramlariEkrani::DersProgramlariEkrani(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("ders_programlari_ekrani"));
    auto *sayfa = new QWidget;
    auto *kok = new QVBoxLayout(sayfa);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);

    auto *cubuk = new QWidget(sayfa);
    cubuk->setFixedHeight(64);
    auto *cd = new QHBoxLayout(cubuk);
    cd->setContentsMargins(20, 0, 16, 0);
    baslik_ = new UstBaslik(QString(), QStringLiteral("Ders Programı"), cubuk);
    cd->addWidget(baslik_, 1);
    QPushButton *yenile = ortak::ikonDugmesi(Ikon::yenile, QStringLiteral("Yenile"), std::nullopt, cubuk);
    yenile->setObjectName(QStringLiteral("yenile"));
    yenile->setFixedSize(36, 36);
    connect(yenile, &QPushButton::clicked, this, [this] { yukle(); });
    cd->addWidget(yenile);
    kok->addWidget(cubuk);

    // The pages' order is their meaning: 0 is the spinner, 1 the error, 2 the list. guncelle()
    // selects them by these numbers, so a page added in between would shift them.
    govde_ = new QStackedWidget(sayfa);
    govde_->addWidget(new OrtadaYukleniyor(std::nullopt, govde_));
    auto *hataSayfasi = new QWidget(govde_);
    auto *hd = new QVBoxLayout(hataSayfasi);
    hd->addStretch();
    hataKutusu_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, hataSayfasi);
    hataKutusu_->setMaximumWidth(560);
    hd->addWidget(hataKutusu_, 0, Qt::AlignHCenter);
    hd->addStretch();
    govde_->addWidget(hataSayfasi);

    auto *kaydirma = new QScrollArea(govde_);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *icerik = new QWidget;
    auto *dis = new QHBoxLayout(icerik);
    dis->setContentsMargins(20, 8, 20, 20);
    auto *sutun = new QWidget(icerik);
    sutun->setMaximumWidth(880);
    dis->addWidget(sutun);
    auto *sd = new QVBoxLayout(sutun);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(12);
    auto *ust = new QHBoxLayout;
    ust->setSpacing(8);
    ust->addWidget(ortak::etiket(QStringLiteral("Programlar"), AppTheme::yazi(17, 800), ortak::TemaRengi::yazi, sutun),
                   1);
    yeni_ = cizelge_ogeleri::dugme(QStringLiteral("Yeni program"), DugmeRolu::birincil, CizelgeIkonu::ekle, sutun);
    yeni_->setObjectName(QStringLiteral("yeni"));
    connect(yeni_, &QPushButton::clicked, this, [this] { yeniProgram(); });
    // The layout gets the widget that sar() returns, not the bare button. This ties the button to
    // the target that yonlendirmeAdimlari() names for its hint.
    ust->addWidget(yeniHedefi_.sar(yeni_));
    iceAktar_ = new MesgulDugme(QStringLiteral("aSc'den içe aktar"), DugmeRolu::cerceveli, CizelgeIkonu::yukle,
                                sutun);
    iceAktar_->setObjectName(QStringLiteral("ice_aktar"));
    connect(iceAktar_, &QPushButton::clicked, this, [this] { ascIceAktar(); });
    ust->addWidget(iceAktarHedefi_.sar(iceAktar_));
    sd->addLayout(ust);
    QLabel *aciklama = ortak::etiket(
        QStringLiteral("\"Yeni program\" ile boş bir program açıp şubeleri, öğretmenleri, dersleri ve ders atamalarını kendiniz "
                       "girin, kartları çizelgeye elle yerleştirin. aSc kullanıyorsanız Dosya → Dışa Aktar → \"aSc Timetables 2012 "
                       "XML\" ile aldığınız dosyayı içe aktarabilirsiniz. Her kayıt yeni bir sürümdür; eski sürüme dönülebilir."),
        AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, sutun);
    aciklama->setWordWrap(true);
    sd->addWidget(aciklama);
    // The rows have a widget and layout of their own, so listeKur() can empty the layout
    // completely without touching the heading and the explanation above.
    auto *listeKutusu = new QWidget(sutun);
    liste_ = new QVBoxLayout(listeKutusu);
    liste_->setContentsMargins(0, 0, 0, 0);
    liste_->setSpacing(8);
    sd->addWidget(listeKutusu);
    sd->addStretch();
    kaydirma->setWidget(icerik);
    govde_->addWidget(kaydirma);
    kok->addWidget(govde_, 1);

    yonlendirme_ = new YonlendirmeAlani(QStringLiteral("ders_programi"), false, [this] { return yonlendirmeAdimlari(); },
                                        sayfa, this);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(yonlendirme_);

    // The condition answers false while an import's file is being parsed, to hold a refresh back
    // during that time.
    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return tazele(); },
                                      Tazelenir::Ayarlar{true, [this] { return !iceAktariliyor_; }});
    // The title holds the school's name from the session, so guncelle() has to run again when the
    // session reports a change.
    OturumKapsami::of(this, [this] { guncelle(); });
    guncelle();
    yukle();
}

// The steps hold the addresses of two members, so they must not be used after the screen is gone.
QList<YonlendirmeAdimi> DersProgramlariEkrani::yonlendirmeAdimlari() const
{
    return {{&yeniHedefi_, QStringLiteral("Yeni program"),
             QStringLiteral("Boş bir program açın; şubeleri, öğretmenleri, dersleri ve ders atamalarını girin. Sonra “Programı "
                            "oluştur” ile çakışmasız yerleştirin ya da kartları çizelgeye elle sürükleyin.")},
            {&iceAktarHedefi_, QStringLiteral("aSc'den içe aktarma"),
             QStringLiteral("aSc kullanıyorsanız Dosya → Dışa Aktar → “aSc Timetables 2012 XML” ile aldığınız dosyayı buradan "
                            "yükleyin.")}};
}

// This is the page now on show, not the stack that holds it.
QWidget *DersProgramlariEkrani::govde() const
{
    return govde_->currentWidget();
}

// Everything is derived from the members, so it can be called after any change to them. veri_
// outranks hata_: with a list read, page 2 stays even when a later refresh has failed. Without a
// list, a set hata_ selects page 1 and an unset one page 0.
void DersProgramlariEkrani::guncelle()
{
    const Oturum &oturum = OturumKapsami::oku();
    baslik_->setMetinler(oturum.profil() ? oturum.profil()->okul.baslikAdi() : QString(), QStringLiteral("Ders Programı"));
    iceAktar_->setMesgul(iceAktariliyor_);
    if (!veri_) {
        govde_->setCurrentIndex(hata_ ? 1 : 0);
        hataKutusu_->setMetin(hata_.value_or(QString()));
        return;
    }
    govde_->setCurrentIndex(2);
    // The guide becomes ready only here, when the page with its two target buttons is the visible
    // one.
    yonlendirme_->setHazir(true);
}

// Needs veri_ to be set. The layout is emptied, its widgets are sorted into rows to keep and
// widgets to drop, and it is filled again in the server's order. With rows A, B, C and an answer
// of C, A, D, the rows C and A get new texts and places, D is built, and B is hidden and deleted.
void DersProgramlariEkrani::listeKur()
{
    // Each timetable keeps its row: a refresh gives the row its new texts
    // and its place in the server's order, so a row and its buttons never
    // come to stand for another timetable. Rows of timetables gone go.
    QHash<QString, ProgramSatiri *> mevcut;
    QList<QWidget *> gidenler;
    while (QLayoutItem *oge = liste_->takeAt(0)) {
        // The empty list's notice fails the cast, and a second row with an id already kept fails
        // the contains() test; both go to the widgets to drop.
        if (auto *satir = dynamic_cast<ProgramSatiri *>(oge->widget()); satir && !mevcut.contains(satir->program().id))
            mevcut.insert(satir->program().id, satir);
        else if (oge->widget())
            gidenler.append(oge->widget());
        // takeAt() hands over the layout item only. Deleting it leaves the row itself alive, still
        // a child of the list's widget.
        delete oge;
    }
    const QList<ProgramOzeti> &programlar = veri_->programlar;
    if (programlar.isEmpty()) {
        auto *bos = new BilgiKutusu(QStringLiteral("Henüz program yok. \"Yeni program\" ile başlayın."),
                                    QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi);
        bos->setObjectName(QStringLiteral("bos"));
        liste_->addWidget(bos);
    }
    for (const ProgramOzeti &p : programlar) {
        // take() also removes the row from the map, so what is left after the loop is exactly the
        // rows whose timetables are gone. Should an id come twice, the second entry finds nothing
        // here and gets a new row.
        if (ProgramSatiri *satir = mevcut.take(p.id)) {
            satir->yenile(p);
            liste_->addWidget(satir);
            continue;
        }
        // The row is created without a parent and gets one from addWidget(). The actions take
        // their argument by value, so a waiting coroutine keeps its own summary even when the row
        // is refreshed or deleted meanwhile.
        liste_->addWidget(new ProgramSatiri(
            p, [this](const ProgramOzeti &s) { ac(s.id); }, [this](const ProgramOzeti &s) { kopyala(s); },
            [this](const ProgramOzeti &s) { sil(s); }, nullptr));
    }
    gidenler.append(QList<QWidget *>(mevcut.cbegin(), mevcut.cend()));
    // A row may hold the button whose click led here: it goes once the
    // event is over, hidden at once.
    for (QWidget *w : std::as_const(gidenler)) {
        w->hide();
        w->deleteLater();
    }
}

// The notice of an empty list is no ProgramSatiri and is passed over, so no timetables gives an
// empty result.
QList<std::pair<QString, QString>> DersProgramlariEkrani::satirlar() const
{
    QList<std::pair<QString, QString>> sonuc;
    for (int i = 0; i < liste_->count(); ++i)
        if (auto *s = dynamic_cast<ProgramSatiri *>(liste_->itemAt(i)->widget()))
            sonuc.append(s->metinler());
    return sonuc;
}

// Only the layout is searched, so a dropped row that still waits for its deletion is not found.
QWidget *DersProgramlariEkrani::satir(const QString &id) const
{
    for (int i = 0; i < liste_->count(); ++i)
        if (QWidget *w = liste_->itemAt(i)->widget(); w && w->objectName() == QStringLiteral("program_") + id)
            return w;
    return nullptr;
}

// Each call takes the next number, and an answer that is no longer the newest is discarded. With
// reads 1 and 2 under way and answer 2 shown first, answer 1 finds yuklemeNo_ at 2 and leaves the
// list alone. Failures of the read end up in hata_ and are not passed on, so the callers wait for
// it without a try of their own.
QCoro::Task<> DersProgramlariEkrani::yukle()
{
    QPointer<DersProgramlariEkrani> ben(this);
    const int no = ++yuklemeNo_;
    try {
        auto cagri = [](ApiIstemcisi &i) { return i.get(kListe); };
        const Json cevap = co_await OturumKapsami::oku().istek(cagri);
        if (!ben || no != yuklemeNo_)
            co_return;
        // Copied before veri_ is replaced, as the comparison below needs the earlier list of
        // refused entries.
        const QStringList onceReddedilenler = veri_ ? veri_->reddedilenler : QStringList();
        // When reading the answer throws, the assignment does not happen and the earlier list
        // stays in veri_.
        veri_ = DersProgramiVerisi::json(cevap);
        hata_.reset();
        listeKur();
        guncelle();
        // What could not be read is told once, and again only when it changes.
        if (!veri_->reddedilenler.isEmpty() && veri_->reddedilenler != onceReddedilenler)
            ortak::bildir(this, json_okuma::reddedilenMetni(veri_->reddedilenler), true);
    } catch (...) {
        if (!ben)
            co_return;
        // The text shows only while no list was read; a shown list stays.
        hata_ = api::hataMetni(std::current_exception());
        guncelle();
    }
}

QCoro::Task<> DersProgramlariEkrani::tazele()
{
    return yukle();
}

// The list is read first because the editor is built from its accounts and classes. If that read
// fails, an earlier veri_ still serves; only with none at all does nothing open. After the editor
// closes the list is read again, since names and summaries may have changed in it.
QCoro::Task<> DersProgramlariEkrani::ac(QString id, std::optional<std::pair<ProgramBelgesi, QString>> kaydedilmemis)
{
    QPointer<DersProgramlariEkrani> ben(this);
    co_await yukle();
    if (!ben || !veri_)
        co_return;
    auto *editor = new DersCizelgesiEkrani(id, veri_->hesaplar, veri_->siniflar);
    // The unsaved document must be handed over before the page opens, so that the editor already
    // has it when its own load ends.
    if (kaydedilmemis)
        editor->yukleninceUstuneKoy(std::move(kaydedilmemis->first), std::move(kaydedilmemis->second));
    co_await BolumYigini::acVeBekle(this, editor);
    if (ben)
        co_await yukle();
}

// Asks for a name, builds an empty document around the school's lesson hours, posts it and opens
// the new timetable under the id from the answer. The suggested name joins the current year and
// the next one.
QCoro::Task<> DersProgramlariEkrani::yeniProgram()
{
    QPointer<DersProgramlariEkrani> ben(this);
    const int yil = QDate::currentDate().year();
    const QList<MetinFormu::Alan> alanlar{
        {QStringLiteral("Programın adı"), QStringLiteral("Ders programı %1-%2").arg(yil).arg(yil + 1), true}};
    const auto metin = co_await MetinFormu::goster(
        this, alanlar,
        QStringLiteral("Yeni program"),
        QStringLiteral("Program okulun ders saatleriyle başlar. Şubeleri, öğretmenleri, dersleri ve ders atamalarını programı "
                       "açınca \"Veriler\" kipinde girersiniz; şubeler öğrenci listesinden, öğretmenler hesaplardan topluca "
                       "eklenebilir."),
        QStringLiteral("Oluştur"));
    // A name made only of spaces counts as a cancelled form.
    if (!ben || !metin || metin->isEmpty() || metin->front().trimmed().isEmpty())
        co_return;
    const QString ad = metin->front().trimmed();
    // Rows the document could not hold never reach it.
    const ProgramBelgesi belge =
        duzenleme::bosProgram(ders_programi_modeli::yeniProgramZili(veri_ ? veri_->dersSaatleri : QList<DersSaati>{}));
    // This check comes before the post, so a document this program could not read back is not
    // stored on the server.
    if (const std::optional<QString> hata = ders_programi_modeli::okunamazsa(belge)) {
        ortak::bildir(this, *hata, true);
        co_return;
    }
    QString id;
    try {
        auto cagri = [govde = Json{{"ad", ad.toStdString()}, {"belge", belge.toJson()}}](ApiIstemcisi &i) {
            return i.post(kListe, govde);
        };
        const Json cevap = co_await ButunKayit::gorulmedenYaz(OturumKapsami::oku(), cagri);
        const auto kimlik = cevap.find("id");
        // Without a text id there is nothing to open, so such an answer is thrown into the same
        // catch as a failed request and its message is shown there.
        if (kimlik == cevap.end() || !kimlik->is_string())
            throw TurHatasi("metin bekleniyordu: id");
        id = QString::fromStdString(kimlik->get<std::string>());
    } catch (...) {
        if (ben)
            ortak::bildir(this, api::hataMetni(std::current_exception()), true);
        co_return;
    }
    if (!ben)
        co_return;
    co_await yukle();
    if (ben)
        co_await ac(id);
}

// The returned pointer holds the screen's address but does not own it: its deleter only takes the
// id out of islemde_. Kept in a coroutine's frame, it clears the mark on each way out, be it an
// early return or an exception. Copy and delete share the set, so a timetable being copied cannot
// be deleted at the same time, while other timetables stay free.
std::shared_ptr<void> DersProgramlariEkrani::islemBaslat(const QString &id)
{
    if (islemde_.contains(id))
        return nullptr;
    islemde_.insert(id);
    // Only its end matters: the mark goes when the last holder lets go.
    return std::shared_ptr<void>(this, [ben = QPointer<DersProgramlariEkrani>(this), id](void *) {
        // The coroutine may outlive the screen, and then there is no set left to clear.
        if (ben)
            ben->islemde_.remove(id);
    });
}

// The list holds only summaries, so the document is first read from the server. It is posted as it
// came, under a new name and with a note of its source; the source timetable is not written to.
QCoro::Task<> DersProgramlariEkrani::kopyala(ProgramOzeti program)
{
    QPointer<DersProgramlariEkrani> ben(this);
    const std::shared_ptr<void> islem = islemBaslat(program.id);
    if (!islem)
        co_return;
    try {
        auto okuma = [adres = programYolu(program.id)](ApiIstemcisi &i) { return i.get(adres); };
        const Json cevap = co_await OturumKapsami::oku().istek(okuma);
        if (!ben)
            co_return;
        const auto belge = cevap.find("belge");
        // An answer without a document becomes a null value and meets the same check as a real
        // one.
        const Json kopya = belge == cevap.end() ? Json() : *belge;
        // A document the reader would refuse is not copied.
        ProgramBelgesi::fromJson(kopya);
        auto yazma = [govde = Json{{"ad", ders_programi_modeli::kopyaAdi(program.ad).toStdString()},
                                   {"belge", kopya},
                                   {"aciklama", QString(QLatin1Char('"') + program.ad + QStringLiteral("\" programından kopyalandı"))
                                                    .toStdString()}}](ApiIstemcisi &i) { return i.post(kListe, govde); };
        co_await ButunKayit::gorulmedenYaz(OturumKapsami::oku(), yazma);
        if (!ben)
            co_return;
        ortak::bildir(this, QLatin1Char('"') + program.ad + QStringLiteral("\" kopyalandı."));
    } catch (...) {
        if (ben)
            ortak::bildir(this, ders_programi_modeli::hataMetni(std::current_exception()), true);
        co_return;
    }
    // Nothing is awaited between the last look at ben and this call, so the screen still exists
    // here.
    co_await yukle();
}

// The mark is taken before the question is asked and held until the list has been read again.
// Answering no releases it when the coroutine returns.
QCoro::Task<> DersProgramlariEkrani::sil(ProgramOzeti program)
{
    QPointer<DersProgramlariEkrani> ben(this);
    const std::shared_ptr<void> islem = islemBaslat(program.id);
    if (!islem)
        co_return;
    const bool evet = co_await ortak::sor(this, QStringLiteral("Program silinsin mi?"),
                                          QLatin1Char('"') + program.ad
                                              + QStringLiteral("\" ve bütün sürümleri silinir. Bu işlem geri alınamaz."),
                                          QStringLiteral("Vazgeç"), QStringLiteral("Sil"), std::nullopt,
                                          QColor::fromRgba(AppTheme::kirmizi));
    if (!evet || !ben)
        co_return;
    try {
        // The timetable as its row showed it: a version a colleague saved
        // meanwhile, or another under its id, goes with all its versions
        // only when the user says so.
        const ButunKayit::Yazma silme = [adres = programYolu(program.id)](ApiIstemcisi &i) { return i.delete_(adres); };
        const ButunKayit::Ozu ozu = [](const Json &p) { return ders_programi_modeli::programOzu(p); };
        ButunKayit kayit(program.ad, kListe, ButunKayit::listede("programlar", Json(program.id.toStdString()), ozu));
        // This is the summary copied at the click. A refresh that runs while the question is open
        // does not change what counts as seen by the user.
        kayit.ozuYuklendi(ders_programi_modeli::programOzu(program));
        const ortak::GorulenDegisim degisim{
            QLatin1Char('"') + program.ad + QStringLiteral("\" başka bir yerden silinmiş; liste yenilendi."),
            ders_programi_modeli::programDegisimMetni, QStringLiteral("Yine de sil"), true};
        co_await ortak::gorulenKaydaYaz(this, kayit, degisim, silme);
    } catch (...) {
        if (ben)
            ortak::bildir(this, api::hataMetni(std::current_exception()), true);
        co_return;
    }
    if (ben)
        co_await yukle();
}

// Leads from the file through the parser and the matching page to the editor. iceAktariliyor_
// covers only the parsing: it is set once a file is there and cleared before a message or the page
// appears. A read list is required, because the matching page is built from veri_.
QCoro::Task<> DersProgramlariEkrani::ascIceAktar()
{
    QPointer<DersProgramlariEkrani> ben(this);
    if (iceAktariliyor_ || !veri_)
        co_return;
    const auto dosya = co_await ders_programlari_ekrani::dosyaSecici()(this);
    // A file without content is treated like no file.
    if (!ben || !dosya || dosya->second.isEmpty())
        co_return;
    const QString ad = ders_programlari_ekrani::ascAdi(dosya->first);
    iceAktariliyor_ = true;
    guncelle();
    std::optional<AscSonucu> okunan;
    QString hata;
    try {
        okunan = co_await ders_programlari_ekrani::ascDosyasiniOku(dosya->second);
    } catch (...) {
        // Only the text is kept here, so that the lines below can clear the busy mark on one path
        // for success and failure alike.
        hata = ders_programi_modeli::hataMetni(std::current_exception());
    }
    if (!ben)
        co_return;
    iceAktariliyor_ = false;
    guncelle();
    if (!okunan) {
        ortak::bildir(this,
                      QStringLiteral("Dosya okunamadı. aSc'den \"aSc Timetables 2012 XML\" olarak dışa aktarılmış dosyayı "
                                     "seçin. (")
                          + hata + QLatin1Char(')'),
                      true);
        co_return;
    }
    // veri_ was found set at the start and is only replaced, not cleared, by later reads, so it
    // can still be dereferenced after the waits.
    auto *sayfa = new AscEslemeSayfasi(AscEsleme(std::move(okunan->belge), std::move(okunan->notlar), ad, *veri_));
    // The shared result is fetched before the wait, because the page itself may be gone
    // afterwards. An unset id means that nothing was saved, and the import ends there.
    const std::shared_ptr<AscKaydi> sonuc = sayfa->sonuc();
    co_await BolumYigini::acVeBekle(this, sayfa);
    if (!ben || !sonuc->id)
        co_return;
    co_await yukle();
    if (ben)
        co_await ac(*sonuc->id, sonuc->sonrakiler);
}
