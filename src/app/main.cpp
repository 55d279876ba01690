#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vendrok");
    QMainWindow window;
    window.setWindowTitle("Vendrok");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
