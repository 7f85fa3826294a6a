/*
 * Builds what the audit log screen shows: the filters a school gets, labels and times of entries,
 * page addresses and the merged list of loaded entries. A fixed table of kinds feeds both the
 * filters and the labels. Each page from the server is checked and turned into folded search keys
 * before the list changes. Entries and keys stay parallel, so an index found in the keys also
 * names the entry. The id of the last entry serves to ask for older ones.
 */
#include "cekirdek/yonetim/islem_kayitlari.h"

#include "cekirdek/ortak/api.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/yonetim/hesaplar.h"
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/modeller.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>

namespace islem_kayitlari {

namespace {

struct TurSatiri
{
    Tur tur;
    // The module that offers the filter; empty: always; "-": never.
    QString modul;
};

// Built once on first use; its order is the order in which both turler() and filtreler() give the
// kinds.
const QList<TurSatiri> &satirlar()
{
    static const QList<TurSatiri> liste{
        {{QStringLiteral("tumu"), QStringLiteral("Tümü")}, QString()},
        {{QStringLiteral("giris"), QStringLiteral("Giriş")}, QString()},
        {{QStringLiteral("kiyafet"), QStringLiteral("Kıyafet kontrol")}, QString()},
        {{QStringLiteral("tasimali"), QStringLiteral("Taşımalı yoklama")}, QStringLiteral("tasimali")},
        {{QStringLiteral("yemek"), QStringLiteral("Yemek yoklaması")}, QStringLiteral("yemekhane")},
        {{QStringLiteral("pansiyon"), QStringLiteral("Pansiyon yoklama")}, QStringLiteral("pansiyon")},
        {{QStringLiteral("mesem"), QStringLiteral("MESEM yoklaması")}, QStringLiteral("mesem_yoklama")},
        {{QStringLiteral("yoklama"), QStringLiteral("Yoklama")}, QStringLiteral("-")},
        {{QStringLiteral("tahta"), QStringLiteral("Etkileşimli tahta")}, QStringLiteral("tahta")},
        {{QStringLiteral("kelebek"), QStringLiteral("Kelebek sınav")}, QStringLiteral("kelebek")},
        {{QStringLiteral("ders_programi"), QStringLiteral("Ders programı")}, QStringLiteral("ders_programi")},
        {{QStringLiteral("ogrenci"), QStringLiteral("Öğrenci")}, QString()},
        {{QStringLiteral("ogretmen"), QStringLiteral("Öğretmen")}, QString()},
        {{QStringLiteral("ayarlar"), QStringLiteral("Ayarlar")}, QString()},
    };
    return liste;
}

QString metin(const Json &kayit, const char *anahtar)
{
    const auto it = kayit.find(anahtar);
    if (it == kayit.end() || !it->is_string())
        throw TurHatasi(std::string("işlem kaydında metin yok: ") + anahtar);
    return QString::fromStdString(it->get<std::string>());
}

// User and message are joined by a space, so one search text may run from the end of the name into
// the message.
QString aramaMetni(const Json &kayit)
{
    return excel_okuma::aramaAnahtari(metin(kayit, "kullanici") + QLatin1Char(' ') + metin(kayit, "mesaj"));
}

// The JSON text of the id keeps the number 5 and the text "5" apart. Entries without an id all
// share "yok", so once one is shown, later ones count as known.
QString kimlikIzi(const Json &kayit)
{
    const auto it = kayit.find("id");
    return it == kayit.end() ? QStringLiteral("yok") : QString::fromStdString(it->dump());
}

} // namespace

const QList<Tur> &turler()
{
    static const QList<Tur> liste = [] {
        QList<Tur> l;
        for (const TurSatiri &s : satirlar())
            l.append(s.tur);
        return l;
    }();
    return liste;
}

QList<Tur> filtreler(const OkulBilgisi *okul)
{
    QList<Tur> liste;
    for (const TurSatiri &s : satirlar()) {
        // Without a school, kinds tied to a module drop out; "-" is ruled out before the school is
        // asked about its modules.
        if (s.modul.isEmpty() || (s.modul != QLatin1String("-") && okul && okul->modulAcik(s.modul)))
            liste.append(s.tur);
    }
    return liste;
}

QString turEtiketi(const Json &kayit)
{
    // `tur` is read only when `kategori` is absent: a `kategori` that is unknown or not text gives
    // "Diğer" even if `tur` would match.
    auto anahtar = kayit.find("kategori");
    if (anahtar == kayit.end())
        anahtar = kayit.find("tur");
    if (anahtar != kayit.end() && anahtar->is_string()) {
        const QString a = QString::fromStdString(anahtar->get<std::string>());
        for (const Tur &t : turler()) {
            if (t.anahtar == a)
                return t.etiket;
        }
    }
    return QStringLiteral("Diğer");
}

QString zamanMetni(const Json &kayit)
{
    const auto an = ogretmenler_ekrani::isoAn(kayit.value("zaman", Json()));
    return an ? QLocale(QLocale::Turkish, QLocale::Turkey).toString(*an, QStringLiteral("d MMMM yyyy, HH:mm:ss"))
              : QString();
}

QString yol(const QString &tur, const std::optional<Json> &once)
{
    QString y = QStringLiteral("/v1/yonetim/islem-kayitlari?tur=") + api::kodla(tur);
    if (once)
        y += QStringLiteral("&once=") + api::kimlik(*once);
    return y;
}

QList<Json> Liste::sayfa(const Json &cevap)
{
    return json_okuma::nesneler(cevap, "kayitlar");
}

void Liste::uygula(const Json &cevap, bool bastan)
{
    // Whatever can throw on bad entries runs before the first change, so a refused page leaves
    // entries and keys as they were.
    const QList<Json> yeni = sayfa(cevap);
    QStringList yeniAnahtarlar;
    for (const Json &k : yeni)
        yeniAnahtarlar << aramaMetni(k);
    if (bastan) {
        kayitlar_.clear();
        anahtarlar_.clear();
    }
    kayitlar_ += yeni;
    anahtarlar_ += yeniAnahtarlar;
    // Only a JSON true counts; an absent value, 1 or the text "true" means no further pages.
    devam_ = cevap.value("devam", Json()) == Json(true);
}

int Liste::tazele(const Json &cevap, bool yerineKoyabilir)
{
    const QList<Json> gelen = sayfa(cevap);
    QSet<QString> bilinen;
    for (const Json &k : std::as_const(kayitlar_))
        bilinen.insert(kimlikIzi(k));
    QList<Json> yeni;
    QStringList yeniAnahtarlar;
    for (const Json &k : gelen) {
        if (!bilinen.contains(kimlikIzi(k))) {
            yeni.append(k);
            yeniAnahtarlar << aramaMetni(k);
        }
    }
    // No overlap with the shown entries means there may be a gap between them. With 10, 9, 8
    // shown, a page 20, 19, 18 says nothing about 11 to 17, so it replaces the list instead of
    // joining it.
    if (!yeni.isEmpty() && yeni.size() == gelen.size()) {
        if (!yerineKoyabilir)
            return 0;
        kayitlar_ = yeni;
        anahtarlar_ = yeniAnahtarlar;
        devam_ = cevap.value("devam", Json()) == Json(true);
    } else if (!yeni.isEmpty()) {
        // With 10, 9, 8 shown, a page 12, 11, 10 puts 12 and 11 on top and returns 2. The oldest
        // entry stays the same, so `devam_` keeps its value.
        kayitlar_ = yeni + kayitlar_;
        anahtarlar_ = yeniAnahtarlar + anahtarlar_;
    }
    return int(yeni.size());
}

// No value means an empty list; a last entry without an id gives a JSON null instead.
std::optional<Json> Liste::sonKimlik() const
{
    if (kayitlar_.isEmpty())
        return std::nullopt;
    return kayitlar_.back().value("id", Json());
}

// The indices hold only until uygula() or tazele() next changes the list.
QList<int> Liste::eslesenler(const QString &arama) const
{
    const QString anahtar = excel_okuma::aramaAnahtari(arama);
    QList<int> liste;
    liste.reserve(anahtarlar_.size());
    for (int i = 0; i < anahtarlar_.size(); ++i) {
        if (anahtar.isEmpty() || anahtarlar_[i].contains(anahtar))
            liste.append(i);
    }
    return liste;
}

} // namespace islem_kayitlari
