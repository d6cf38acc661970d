// The peer of the start-up benchmark: a bare Qt main window of the same
// toolkit, shown as soon as the application exists.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    return application.exec();
}
