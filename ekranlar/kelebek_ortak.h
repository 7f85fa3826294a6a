#pragma once

// What the exam-seating pages share: the page frame with its back button,
// title and actions, pushing a page and waiting for it to close, and small
// label and button makers.

#include <QColor>
#include <QCoro/QCoroTask>
#include <QIcon>
#include <QLayout>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <nlohmann/json.hpp>

#include <optional>

class ApiIstemcisi;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A page of the section: back, title and actions in a bar, the body below.
class KelebekSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit KelebekSayfasi(const QString &baslik, QWidget *ebeveyn = nullptr);

    void setBaslik(const QString &baslik);
    QString baslik() const;
    QHBoxLayout *eylemler() const { return eylemler_; }
    // Puts a new body in place of the old one, which is deleted.
    void govdeAyarla(QWidget *govde);
    QWidget *govde() const { return govde_; }
    // Leaves the section's stack (or closes the window outside a shell).
    void kapat();

private:
    QLabel *baslik_;
    QHBoxLayout *eylemler_;
    QVBoxLayout *duzen_;
    QWidget *govde_ = nullptr;
};

// Children side by side in their own sizes, onto further lines when the
// width is used up (chips, legends).
class KelebekAkisi : public QLayout
{
public:
    KelebekAkisi(QWidget *ebeveyn, int yatayAra, int dikeyAra);
    ~KelebekAkisi() override;

    void addItem(QLayoutItem *oge) override;
    int count() const override { return int(ogeler_.size()); }
    QLayoutItem *itemAt(int i) const override { return ogeler_.value(i); }
    QLayoutItem *takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override { return diz(QRect(0, 0, genislik, 0), false); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect &alan) override;

private:
    int diz(const QRect &alan, bool yerlestir) const;

    QList<QLayoutItem *> ogeler_;
    int yatayAra_;
    int dikeyAra_;
};

using Json = nlohmann::ordered_json;

namespace kelebek_ortak {

// One server call of a screen's write. Named before it is awaited: GCC 12
// destroys a lambda temporary of a co_await expression twice.
using Cagri = std::function<QCoro::Task<Json>(ApiIstemcisi &)>;

// A magnifier for search fields.
QIcon aramaIkonu(const QColor &renk);

// Pushes a page on the stack of the section that holds `baglam` (a window of
// its own outside the shell) and completes when the page is gone.
QCoro::Task<> sayfaAc(QWidget *baglam, QWidget *sayfa);

// A plain-text label in the program's font.
QLabel *etiket(const QString &metin, double boyut, int agirlik, QWidget *ebeveyn,
               std::optional<QColor> renk = std::nullopt);
// A push button; `tur` is the theme's kind ("cerceveli", "metin", "hata")
// or empty for the filled one.
QPushButton *dugme(const QString &metin, const QString &tur, QWidget *ebeveyn);
// A scrolling area around a column; gives the column's layout.
QVBoxLayout *kaydirmali(QWidget *ebeveyn, int kenar = 24);
// Removes every item of a layout and deletes its widgets.
void temizle(QLayout *duzen);

} // namespace kelebek_ortak
