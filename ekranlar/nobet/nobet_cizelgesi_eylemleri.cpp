// The roster screen's actions: a seat's menu and pickers, the deputy
// slot's picker, the signer's question and the exports, the places page,
// the acknowledgements and leaving.

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/kutular.h"
#include "bilesenler/metin_formu.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/nobet/nobet_cizelgesi_ekrani.h"
#include "ekranlar/nobet/nobet_pencereleri.h"
#include "ekranlar/nobet/nobet_yerleri_ekrani.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/excel_raporlari.h"
#include "raporlar/nobet_cizelgesi_raporlari.h"
#include "raporlar/pdf_raporlari.h"

#include <QPointer>
#include <QPushButton>

#include <algorithm>

// Runs the roster page's dialogs as coroutines and turns their answers into calls on durum_, which
// holds the roster and the editing rules. A seat tap goes through the menu, then ogretmenYaz, then
// yerlestirSor, and ends in the state's yerlestir. Seat edits, deputy edits and both exports share
// the secim_ hold, so one of them runs at a time; the helpers they await take no hold of their
// own. The page can be destroyed during a wait, so ben is checked before durum_ is touched again.
// Exports need a saved roster, ask for the signer and build from a copy.
QCoro::Task<> HaftalikNobetEkrani::koltukMenusu(nobet_cizelgesi_ekrani::KoltukAnahtari k)
{
    QPointer<HaftalikNobetEkrani> ben(this);
    HaftalikNobetEkraniState *d = durum_;
    if (!d->koltukDuzenlenebilir(k.gun))
        co_return;
    // A late second tap while the people load would open a second picker
    // on what the first one is about to change.
    const auto tutus = secim_.al();
    // The hold lasts until this coroutine returns, so it also covers ogretmenYaz and yerlestirSor,
    // which are awaited below. Taking it again inside them would fail and end the edit silently.
    if (!tutus)
        co_return;
    // This pointer leads into the state's own data, so it is read only before the menu opens.
    // After a wait the actions go by k.metin() and look the seat up afresh.
    const NobetAtamasi *a = d->atama(k.metin());
    if (!a) {
        co_await ogretmenYaz(k);
        co_return;
    }
    QString bina;
    if (d->cizelge) {
        for (const NobetYeriSutunu &y : d->cizelge->yerler) {
            if (y.id == k.yerId) {
                bina = y.binaAd;
                break;
            }
        }
    }
    QList<nobet_cizelgesi_ekrani::MenuSecenegi> secenekler{
        {QStringLiteral("sec"), QStringLiteral("Öğretmeni değiştir"), {}},
        {QStringLiteral("yerine"), QStringLiteral("Yerine görevlendir (olağanüstü)"),
         a->adSoyad + QStringLiteral(" gelemiyorsa o gün başka bir öğretmen bakar; asıl nöbetçi kayıtta kalır.")}};
    // Offered only when a substitute is set. The ids in this list must match the comparisons
    // below, since an unmatched id does nothing.
    if (a->yerineId)
        secenekler.append({QStringLiteral("yerine_kaldir"), QStringLiteral("Yerine görevlendirmeyi kaldır"), {}});
    secenekler.append({QStringLiteral("bosalt"), QStringLiteral("Yeri boşalt"), {}, true});
    const QString baslik = QStringList{d->gunAdi(k.gun), bina, d->yerAdi(k.yerId)}.join(QStringLiteral(" · "));
    const auto secim = co_await nobet_cizelgesi_ekrani::menuSec(this, baslik, secenekler);
    if (!secim || !ben)
        co_return;
    if (*secim == QLatin1String("sec")) {
        co_await ogretmenYaz(k);
    } else if (*secim == QLatin1String("yerine")) {
        // Created before the load and handed over by al() when the picker opens, so it spans the
        // whole wait for the people.
        nobet_cizelgesi_ekrani::OnYazim onYazim(this);
        co_await d->ogretmenleriYukle();
        if (!ben)
            co_return;
        const HaftalikNobetEkraniState::Secim s = d->yerineSecimi(k);
        const auto id = co_await nobet_cizelgesi_ekrani::ogretmenSec(this, s.baslik, s.haric, d->ogretmenler, s.bosta,
                                                                     s.ekSecenekler, s.notlar, s.ustBaslik,
                                                                     onYazim.al());
        // The seat is found again by its key, so a seat emptied or a day locked while the picker
        // was open leaves the roster unchanged.
        if (id && ben)
            d->yerineGorevlendir(k.metin(), *id);
    } else if (*secim == QLatin1String("yerine_kaldir")) {
        d->yerineKaldir(k.metin());
    } else if (*secim == QLatin1String("bosalt")) {
        d->bosalt(k.metin());
    }
}

QCoro::Task<> HaftalikNobetEkrani::ogretmenYaz(nobet_cizelgesi_ekrani::KoltukAnahtari k)
{
    QPointer<HaftalikNobetEkrani> ben(this);
    HaftalikNobetEkraniState *d = durum_;
    nobet_cizelgesi_ekrani::OnYazim onYazim(this);
    co_await d->ogretmenleriYukle();
    if (!ben)
        co_return;
    // Must follow the load: koltukSecimi walks ogretmenler to build the notes and the set of
    // people without duty, and an empty list would give neither.
    const HaftalikNobetEkraniState::Secim s = d->koltukSecimi(k);
    const auto id = co_await nobet_cizelgesi_ekrani::ogretmenSec(this, s.baslik, s.haric, d->ogretmenler, s.bosta,
                                                                 s.ekSecenekler, s.notlar, s.ustBaslik, onYazim.al());
    // No source key is passed, because a picked person is not dragged from a seat. The former
    // occupant then simply loses this one instead of being swapped.
    if (id && ben)
        co_await yerlestirSor(k, *id, std::nullopt);
}

QCoro::Task<> HaftalikNobetEkrani::yerlestirSor(nobet_cizelgesi_ekrani::KoltukAnahtari k, QString kisi,
                                               std::optional<QString> kaynak)
{
    QPointer<HaftalikNobetEkrani> ben(this);
    HaftalikNobetEkraniState *d = durum_;
    bool ekle = false;
    // A question comes back only when the person already stands at another place that day. Without
    // one ekle stays false and yerlestir clears the person's other seats of that day. For a
    // teacher on place A who is picked for B, "ekle" leaves both seats, another answer leaves B
    // alone, and closing the dialog changes nothing.
    if (const auto soru = d->yerlestirSorusu(k, kisi, kaynak)) {
        const auto cevap = co_await nobet_cizelgesi_ekrani::yerlestirSor(this, soru->baslik, soru->metin);
        if (!cevap || !ben)
            co_return;
        ekle = *cevap == QLatin1String("ekle");
    }
    d->yerlestir(k, kisi, kaynak, ekle);
}

QCoro::Task<> HaftalikNobetEkrani::idareciDuzenle(int gun, int sira)
{
    const auto tutus = secim_.al();
    if (!tutus)
        co_return;
    QPointer<HaftalikNobetEkrani> ben(this);
    HaftalikNobetEkraniState *d = durum_;
    nobet_cizelgesi_ekrani::OnYazim onYazim(this);
    co_await d->ogretmenleriYukle();
    if (!ben)
        co_return;
    const HaftalikNobetEkraniState::Secim s = d->idareciSecimi(gun, sira);
    const auto cevap = co_await nobet_cizelgesi_ekrani::ogretmenSec(this, s.baslik, s.haric, d->ogretmenler, s.bosta,
                                                                    s.ekSecenekler, s.notlar, s.ustBaslik, onYazim.al());
    if (!cevap || !ben)
        co_return;
    // The answer is either a person's id or one of the "#" options that idareciSecimi adds, so
    // both options have to be ruled out before the value is used as an id.
    if (*cevap == QLatin1String("#bosalt")) {
        d->idareciBosalt(gun, sira);
    } else if (*cevap == QLatin1String("#elle")) {
        const QList<NobetIdarecisi> *liste = d->idareciler.bul(gun);
        // The form is prefilled only when the slot holds a typed name, recognised by its missing
        // id. An empty slot, or one held by an account, starts with a blank field.
        const bool elle = liste && sira < liste->size() && !(*liste)[sira].id;
        const QList<MetinFormu::Alan> alanlar{
            {QStringLiteral("Ad soyad"), elle ? std::optional((*liste)[sira].ad) : std::nullopt, false}};
        const QString not_ = QStringLiteral("Hesabı olmayan idareci için. Hesaba bağlı idareci bildirim alır ve "
                                            "tebliğ eder; elle yazılan almaz.");
        const auto ad = co_await MetinFormu::goster(this, alanlar, s.baslik, not_);
        if (ad && ben)
            d->idareciElleYaz(gun, sira, ad->value(0));
    } else {
        d->idareciYerlestir(gun, sira, *cevap, std::nullopt);
    }
}

QCoro::Task<std::optional<QString>> HaftalikNobetEkrani::imzaSor()
{
    QPointer<HaftalikNobetEkrani> ben(this);
    HaftalikNobetEkraniState *d = durum_;
    // The stored name is copied into kayitli before the wait, so the profile reference is not used
    // once the dialog is open.
    const auto &profil = OturumKapsami::oku().profil();
    const QString kayitli = profil ? profil->okul.mudurYardimcilari.value(d->imzaAnahtari()) : QString();
    QStringList adaylar;
    // Ids with no name in ogretmenler are skipped rather than offered as blank candidates.
    for (const QString &id : std::as_const(d->yoneticiler)) {
        if (const QString *ad = d->ogretmenler.bul(id))
            adaylar << *ad;
    }
    // Plain QString comparison goes by code unit and would put names starting with Ç or Ş after Z,
    // hence the separate sort key.
    std::sort(adaylar.begin(), adaylar.end(), [](const QString &a, const QString &b) {
        return rapor_verileri::trSiraAnahtari(a) < rapor_verileri::trSiraAnahtari(b);
    });
    const auto cevap = co_await nobet_cizelgesi_ekrani::imzaSor(this, kayitli, adaylar, pansiyon());
    if (!cevap || !ben)
        co_return std::nullopt;
    // Stored only when asked for and actually different. A failed save is reported, yet the name
    // is still returned, so the export goes on with it.
    if (cevap->kaydet && cevap->ad != kayitli) {
        const auto hata = co_await d->imzaKaydet(cevap->ad);
        if (hata && ben)
            ortak::bildir(this, QStringLiteral("Ad okul ayarlarına kaydedilemedi: ") + *hata, true);
    }
    co_return cevap->ad;
}

void HaftalikNobetEkrani::yazdir(const QString &deger)
{
    if (durum_->degisti) {
        // The save button the notice asks for takes the keyboard focus, and
        // the notice keeps clear of the control that has it.
        if (kaydetDugmesi_ && kaydetDugmesi_->isEnabled() && kaydetDugmesi_->isVisible())
            kaydetDugmesi_->setFocus(Qt::OtherFocusReason);
        ortak::bildir(this, QStringLiteral("Önce değişiklikleri kaydedin."), true);
        return;
    }
    // Any value other than "pdf" gives the Excel file. Neither task is awaited, so this returns
    // while the signer's question is still open.
    if (deger == QLatin1String("pdf"))
        pdf();
    else
        excel();
}

QCoro::Task<> HaftalikNobetEkrani::pdf()
{
    // The signer may be stored on the server before the document opens.
    const auto tutus = secim_.al();
    if (!tutus)
        co_return;
    QPointer<HaftalikNobetEkrani> ben(this);
    // The roster, the key and the file name are taken before the question, so they describe the
    // same period even if the page changes while the dialog is open.
    const NobetHaftasi gorunen = durum_->gorunen();
    const QString anahtar = durum_->imzaAnahtari();
    const QString ad = durum_->pdfAdi(gorunen);
    const auto imzalayan = co_await imzaSor();
    if (!imzalayan || !ben)
        co_return;
    // Captures the roster by value, so the builder does not depend on the page or its state when
    // it runs.
    PdfKurucu kurucu = [gorunen](const RaporBasligi &c) { return pdf_raporlari::nobetCizelgesiPdf(c, gorunen); };
    QMap<QString, QString> yardimcilar;
    // Filed under the same key that imzaSor looks up in the school profile, so a name given
    // without saving it still reaches the document.
    yardimcilar.insert(anahtar, *imzalayan);
    co_await raporlar_ekrani::pdfAc(this, ad, kurucu, yardimcilar, true);
}

QCoro::Task<> HaftalikNobetEkrani::excel()
{
    // The signer may be stored on the server before the document opens.
    const auto tutus = secim_.al();
    if (!tutus)
        co_return;
    QPointer<HaftalikNobetEkrani> ben(this);
    const NobetHaftasi gorunen = durum_->gorunen();
    const QString ad = durum_->excelAdi(gorunen);
    const auto kayit = durum_->excelKaydi(gorunen);
    const auto imzalayan = co_await imzaSor();
    if (!imzalayan || !ben)
        co_return;
    // Read after the wait, so that no reference into the session is kept across it. Without a
    // profile the school and principal fields are left empty.
    const auto &profil = OturumKapsami::oku().profil();
    const QString okulAdi = profil ? profil->okul.ad : QString();
    const Tablo::Imza imza{profil ? profil->okul.mudurAdi : QString(),
                           profil ? profil->okul.mudurUnvani : QString(), *imzalayan};
    std::function<QByteArray()> kurucu = [okulAdi, gorunen, imza] {
        return excel_raporlari::nobetCizelgesiExcel(okulAdi, gorunen, imza);
    };
    co_await excel_indirme::excelVer(this, ad, kayit, kurucu);
}

QCoro::Task<> HaftalikNobetEkrani::tebligListesiAc()
{
    if (!durum_->cizelge)
        co_return;
    // A copy, because the list stays open across a wait during which the state's own cizelge may
    // be replaced.
    const NobetHaftasi donem = *durum_->cizelge;
    co_await nobet_cizelgesi_ekrani::tebligListesi(this, durum_->tebligBasligi(donem), donem.surum,
                                                   durum_->tebligSatirlari(donem));
}

QCoro::Task<> HaftalikNobetEkrani::yerleriAc()
{
    QPointer<HaftalikNobetEkrani> ben(this);
    co_await BolumYigini::acVeBekle(this, new NobetYerleriEkrani(pansiyon()), QSize(900, 700));
    // The places may have changed, so the roster is loaded again, but not while it has unsaved
    // edits.
    if (ben && !ben->durum_->degisti)
        ben->durum_->yukle();
}

bool HaftalikNobetEkrani::kaydedilmemisVar() const
{
    return durum_->degisti;
}

QCoro::Task<bool> HaftalikNobetEkrani::kapanabilir()
{
    co_return co_await nobet_cizelgesi_ekrani::cikilsinMi(this, durum_->degisti);
}

QCoro::Task<> HaftalikNobetEkrani::kapat()
{
    QPointer<HaftalikNobetEkrani> ben(this);
    const bool cik = co_await kapanabilir();
    if (!cik || !ben)
        co_return;
    // Cleared before the page closes, so that kaydedilmemisVar and kapanabilir report nothing
    // unsaved from here on and the person is not asked twice.
    durum_->degisti = false;
    nobet_cizelgesi_ekrani::sayfayiKapat(this);
}
