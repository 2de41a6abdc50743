/* xwatch: times what reaches the screen of an X server after one input, from X events.
 *
 *   xwatch [options] key KEYS          send KEYS through XTEST (e.g. Return, ctrl+s, alt+f)
 *   xwatch [options] click X Y         press and release button 1 at root position X,Y
 *   xwatch [options] exec CMD [ARG...] start CMD (time 0 = just before the fork)
 *   xwatch [options] none              only watch, from now
 *
 * Time 0 is taken right before the input is sent (or the process forked). From then on the
 * program prints, in ms since time 0:
 *   map    a top-level window mapped (with the WM_NAME of the client inside it)
 *   unmap  a top-level window unmapped
 *   title  a mapped window's WM_NAME changed (told by the X server as a property change)
 *   paint  the first DAMAGE inside a window after it was mapped (its first painted pixels)
 * and a last line
 *   result until_ms=<condition met> painted_ms=<first paint of that window> last_damage_ms=<last
 *          damage seen before quiet> damage_rects=<n> end=<met|quiet|timeout> window=<the client
 *          window that met --until-map, 0x0 otherwise: the caller waits for it to have the keyboard
 *          before it types, since a window manager hands the focus over after the first paint>
 *
 * Options:
 *   --until-map TEXT     the condition: a window whose name contains TEXT is mapped AND painted
 *   --skip-maps N        ... not counting the first N such windows (a progress window before the box)
 *   --until-unmap TEXT   the condition: the window whose name contains TEXT is unmapped
 *   --until-title TEXT   the condition: any window's name contains TEXT
 *   --quiet MS           after the condition (or from time 0 without one), wait until no damage
 *                        came for MS ms; last_damage_ms is then the end of the drawing
 *   --min-area PX        damage rectangles smaller than PX pixels are not counted (a text
 *                        cursor's blink); default 64
 *   --timeout S          give up after S seconds (default 600)
 *   --log                print every damage rectangle
 *
 * Damage comes from one DAMAGE object on the root window (reports the drawing of every window
 * on the screen, as screen sharing tools use it). Resolution: a drawing and a change of a
 * window's name are timed by the X server's own time stamp (ms), put on this program's clock
 * once at the start, so that a watcher that falls behind its events (a loaded machine, a
 * burst of drawing) still reports when things happened; a map or unmap is timed as it is read.
 * The watcher makes no request of the server while it waits: a window's name is read when the
 * window is mapped and again only when the server says it changed (a watcher that polled the
 * names would load the very server it times and fall seconds behind its events).
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static Display* dpy;
static Window root;
static double t0;
static int logAll = 0;

#define MAXW 256
struct Top {
  Window w;
  int mapped;
  int x, y, width, height;    /* the frame (or window) on the root */
  int cx, cy, cw, ch;         /* the client window inside it, on the root */
  char name[256];
  Window client;              /* the window that holds the name (its changes are watched) */
  double mappedAt, paintedAt;
} tops[MAXW];
static int ntops = 0;

static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

static Window lastClient;
/* The name of the client in a frame: WM_NAME of the window or of a descendant (depth 3); the
   window that holds it is left in lastClient. */
static int client_name(Window w, char* out, size_t n, int depth) {
  lastClient = w;
  char* name = NULL;
  Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False), netName = XInternAtom(dpy, "_NET_WM_NAME", False);
  Atom type;
  int fmt;
  unsigned long items, after;
  unsigned char* data = NULL;
  if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &fmt, &items, &after, &data) == Success && data &&
      items > 0) {
    snprintf(out, n, "%s", (char*)data);
    XFree(data);
    return 1;
  }
  if (data) XFree(data);
  if (XFetchName(dpy, w, &name) && name) {
    snprintf(out, n, "%s", name);
    XFree(name);
    return 1;
  }
  if (depth <= 0) return 0;
  Window r, p, *kids = NULL;
  unsigned int nk = 0;
  if (!XQueryTree(dpy, w, &r, &p, &kids, &nk)) return 0;
  int found = 0;
  for (unsigned int i = 0; i < nk && !found; ++i) found = client_name(kids[i], out, n, depth - 1);
  if (kids) XFree(kids);
  return found;
}

static struct Top* find_top(Window w) {
  for (int i = 0; i < ntops; ++i)
    if (tops[i].w == w) return &tops[i];
  if (ntops == MAXW) return NULL;
  memset(&tops[ntops], 0, sizeof tops[ntops]);
  tops[ntops].w = w;
  return &tops[ntops++];
}

/* The server's time stamps (ms) on this program's clock: local = server + serverOffset. */
static double serverOffset = 0;
static double server_ms(Time t) { return (double)t + serverOffset - t0; }

/* Estimates serverOffset from property changes on a window of our own: the change that
   comes back soonest gives the offset with the least delay in it. */
static void calibrate(void) {
  Window w = XCreateSimpleWindow(dpy, root, -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(dpy, w, PropertyChangeMask);
  Atom a = XInternAtom(dpy, "XWATCH_CLOCK", False);
  double best = -1;
  for (int k = 0; k < 7; ++k) {
    const double sent = now_ms();
    XChangeProperty(dpy, w, a, XA_INTEGER, 32, PropModeReplace, (unsigned char*)&k, 1);
    XEvent e;
    XWindowEvent(dpy, w, PropertyChangeMask, &e);
    const double got = now_ms();
    if (best < 0 || got - sent < best) {
      best = got - sent;
      serverOffset = (sent + got) / 2 - (double)e.xproperty.time;
    }
  }
  XDestroyWindow(dpy, w);
}

/* Watches the name of the window that holds it (found by client_name in lastClient). */
static void watch_name(struct Top* t) {
  t->client = lastClient;
  if (t->client) XSelectInput(dpy, t->client, PropertyChangeMask);
}

static void geometry(struct Top* t) {
  XWindowAttributes a;
  if (XGetWindowAttributes(dpy, t->w, &a)) {
    t->x = a.x;
    t->y = a.y;
    t->width = a.width;
    t->height = a.height;
  }
  t->cx = t->x, t->cy = t->y, t->cw = t->width, t->ch = t->height;
  char name[256];
  if (client_name(t->w, name, sizeof name, 3) && lastClient != t->w && XGetWindowAttributes(dpy, lastClient, &a)) {
    int rx, ry;
    Window c;
    if (XTranslateCoordinates(dpy, lastClient, root, 0, 0, &rx, &ry, &c)) {
      t->cx = rx, t->cy = ry, t->cw = a.width, t->ch = a.height;
    }
  }
}

static const char *untilMap = NULL, *untilUnmap = NULL, *untilTitle = NULL;
static double metAt = -1, metPaint = -1, firstPaint = -1;
static Window metWindow = 0;
static int skipMaps = 0;

/* A property of a watched window changed: when it is its name, the name is read again. */
static void name_changed(Window w, Atom atom, double at) {
  static Atom netName = None, wmName = None;
  if (netName == None) {
    netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    wmName = XA_WM_NAME;
  }
  if (atom != netName && atom != wmName) return;
  for (int i = 0; i < ntops; ++i) {
    struct Top* t = &tops[i];
    if (!t->mapped || t->client != w) continue;
    char name[256] = "";
    client_name(w, name, sizeof name, 0);
    /* A window being closed loses its client (and so its name) just before its frame is
       unmapped: it keeps the name it had, so that --until-unmap still finds it. */
    if (!name[0] && t->name[0]) continue;
    if (strcmp(name, t->name) != 0) {
      printf("%9.2f title 0x%lx \"%s\"\n", at, t->w, name);
      snprintf(t->name, sizeof t->name, "%s", name);
    }
    if (untilTitle && metAt < 0 && strstr(t->name, untilTitle)) {
      metAt = at;
      printf("%9.2f met title \"%s\"\n", metAt, t->name);
    }
  }
}

int main(int argc, char** argv) {
  double quiet = -1, timeout = 600;
  int minArea = 64;
  int i = 1;
  for (; i < argc && strncmp(argv[i], "--", 2) == 0; ++i) {
    if (!strcmp(argv[i], "--until-map")) untilMap = argv[++i];
    else if (!strcmp(argv[i], "--until-unmap")) untilUnmap = argv[++i];
    else if (!strcmp(argv[i], "--skip-maps")) skipMaps = atoi(argv[++i]);
    else if (!strcmp(argv[i], "--until-title")) untilTitle = argv[++i];
    else if (!strcmp(argv[i], "--quiet")) quiet = atof(argv[++i]);
    else if (!strcmp(argv[i], "--min-area")) minArea = atoi(argv[++i]);
    else if (!strcmp(argv[i], "--timeout")) timeout = atof(argv[++i]);
    else if (!strcmp(argv[i], "--log")) logAll = 1;
    else {
      fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (i >= argc) {
    fprintf(stderr, "usage: xwatch [options] key KEYS | click X Y | exec CMD... | none\n");
    return 2;
  }
  const char* action = argv[i++];
  dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "no display\n");
    return 2;
  }
  XSetErrorHandler(ignore_errors);
  root = DefaultRootWindow(dpy);
  int dmgEvent, dmgError, xt1, xt2, xt3, xt4;
  if (!XDamageQueryExtension(dpy, &dmgEvent, &dmgError) || !XTestQueryExtension(dpy, &xt1, &xt2, &xt3, &xt4)) {
    fprintf(stderr, "DAMAGE or XTEST missing\n");
    return 2;
  }
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XDamageCreate(dpy, root, XDamageReportRawRectangles);
  /* The windows already there. */
  {
    Window r, p, *kids = NULL;
    unsigned int nk = 0;
    if (XQueryTree(dpy, root, &r, &p, &kids, &nk)) {
      for (unsigned int k = 0; k < nk; ++k) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, kids[k], &a) || a.map_state != IsViewable) continue;
        struct Top* t = find_top(kids[k]);
        if (!t) continue;
        t->mapped = 1;
        t->paintedAt = -2; /* painted before time 0 */
        geometry(t);
        client_name(t->w, t->name, sizeof t->name, 3);
        watch_name(t);
      }
      if (kids) XFree(kids);
    }
  }
  XSync(dpy, False);
  calibrate();
  /* Drop what came before time 0. */
  while (XPending(dpy)) {
    XEvent e;
    XNextEvent(dpy, &e);
  }

  pid_t child = -1;
  t0 = now_ms();
  if (!strcmp(action, "key")) {
    if (i >= argc) return 2;
    char spec[256];
    snprintf(spec, sizeof spec, "%s", argv[i]);
    KeyCode codes[8];
    int n = 0;
    for (char* tok = strtok(spec, "+"); tok && n < 8; tok = strtok(NULL, "+")) {
      const char* name = tok;
      if (!strcasecmp(tok, "ctrl")) name = "Control_L";
      else if (!strcasecmp(tok, "alt")) name = "Alt_L";
      else if (!strcasecmp(tok, "shift")) name = "Shift_L";
      KeySym ks = XStringToKeysym(name);
      if (ks == NoSymbol) {
        fprintf(stderr, "no key %s\n", name);
        return 2;
      }
      codes[n++] = XKeysymToKeycode(dpy, ks);
    }
    t0 = now_ms();
    for (int k = 0; k < n; ++k) XTestFakeKeyEvent(dpy, codes[k], True, CurrentTime);
    for (int k = n - 1; k >= 0; --k) XTestFakeKeyEvent(dpy, codes[k], False, CurrentTime);
    XFlush(dpy);
  } else if (!strcmp(action, "click")) {
    if (i + 1 >= argc) return 2;
    const int x = atoi(argv[i]), y = atoi(argv[i + 1]);
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    XSync(dpy, False);
    usleep(30000);
    t0 = now_ms();
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
  } else if (!strcmp(action, "exec")) {
    t0 = now_ms();
    child = fork();
    if (child == 0) {
      /* The program's output goes to $XWATCH_CHILD_LOG (default /dev/null), never to the
         caller's pipe, which would then stay open as long as the program runs. */
      const char* logPath = getenv("XWATCH_CHILD_LOG");
      int fd = open(logPath && *logPath ? logPath : "/dev/null", O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
      }
      setsid();
      execvp(argv[i], argv + i);
      _exit(127);
    }
    printf("%9.2f exec pid %d\n", now_ms() - t0, (int)child);
  } else if (strcmp(action, "none") != 0) {
    fprintf(stderr, "unknown action %s\n", action);
    return 2;
  }
  fflush(stdout);

  double lastDamage = -1;
  long rects = 0;
  const char* end = "timeout";
  const int fd = ConnectionNumber(dpy);
  for (;;) {
    const double t = now_ms() - t0;
    if (t > timeout * 1000) break;
    if (quiet >= 0 && (untilMap || untilUnmap || untilTitle ? metAt >= 0 : 1)) {
      const double from = lastDamage > (metAt > 0 ? metAt : 0) ? lastDamage : (metAt > 0 ? metAt : 0);
      if (t - from >= quiet) {
        end = (untilMap || untilUnmap || untilTitle) ? "met+quiet" : "quiet";
        break;
      }
    } else if (quiet < 0 && metAt >= 0) {
      end = "met";
      break;
    }
    if (!XPending(dpy)) {
      struct pollfd p = {fd, POLLIN, 0};
      poll(&p, 1, 2);
      fflush(stdout);
      continue;
    }
    XEvent e;
    XNextEvent(dpy, &e);
    const double at = now_ms() - t0;
    if (e.type == MapNotify && e.xmap.event == root) {
      struct Top* tp = find_top(e.xmap.window);
      if (!tp) continue;
      tp->mapped = 1;
      tp->mappedAt = at;
      tp->paintedAt = -1;
      geometry(tp);
      client_name(tp->w, tp->name, sizeof tp->name, 3);
      watch_name(tp);
      printf("%9.2f map 0x%lx %dx%d+%d+%d client %dx%d+%d+%d \"%s\"\n", at, tp->w, tp->width, tp->height, tp->x, tp->y,
             tp->cw, tp->ch, tp->cx, tp->cy, tp->name);
    } else if (e.type == UnmapNotify && e.xunmap.event == root) {
      struct Top* tp = find_top(e.xunmap.window);
      if (!tp) continue;
      tp->mapped = 0;
      printf("%9.2f unmap 0x%lx \"%s\"\n", at, tp->w, tp->name);
      if (untilUnmap && metAt < 0 && strstr(tp->name, untilUnmap)) {
        metAt = at;
        printf("%9.2f met unmap \"%s\"\n", at, tp->name);
      }
    } else if (e.type == ConfigureNotify && e.xconfigure.event == root) {
      struct Top* tp = find_top(e.xconfigure.window);
      if (tp) {
        tp->x = e.xconfigure.x;
        tp->y = e.xconfigure.y;
        tp->width = e.xconfigure.width;
        tp->height = e.xconfigure.height;
        if (tp->mapped) geometry(tp);
      }
    } else if (e.type == PropertyNotify) {
      name_changed(e.xproperty.window, e.xproperty.atom, server_ms(e.xproperty.time));
    } else if (e.type == dmgEvent + XDamageNotify) {
      XDamageNotifyEvent* d = (XDamageNotifyEvent*)&e;
      const double drawnAt = server_ms(d->timestamp);
      const int area = d->area.width * d->area.height;
      if (logAll) printf("%9.2f damage %dx%d+%d+%d\n", drawnAt, d->area.width, d->area.height, d->area.x, d->area.y);
      if (area < minArea) continue;
      lastDamage = drawnAt;
      ++rects;
      for (int k = 0; k < ntops; ++k) {
        struct Top* tp = &tops[k];
        if (!tp->mapped || tp->paintedAt != -1) continue;
        /* The first drawing that overlaps the client area (not the frame's decoration). */
        if (d->area.x < tp->cx + tp->cw && d->area.y < tp->cy + tp->ch && d->area.x + d->area.width > tp->cx &&
            d->area.y + d->area.height > tp->cy) {
          tp->paintedAt = drawnAt;
          printf("%9.2f paint 0x%lx \"%s\"\n", drawnAt, tp->w, tp->name);
          if (firstPaint < 0) firstPaint = drawnAt;
          if (untilMap && metAt < 0 && strstr(tp->name, untilMap) && skipMaps-- > 0) {
            printf("%9.2f skipped \"%s\"\n", drawnAt, tp->name);
          } else if (untilMap && metAt < 0 && strstr(tp->name, untilMap)) {
            metAt = drawnAt;
            metPaint = drawnAt;
            metWindow = tp->client;
            printf("%9.2f met map+paint \"%s\"\n", drawnAt, tp->name);
          }
        }
      }
    }
  }
  printf("result until_ms=%.2f painted_ms=%.2f first_paint_ms=%.2f last_damage_ms=%.2f damage_rects=%ld end=%s window=0x%lx\n",
         metAt, metPaint, firstPaint, lastDamage, rects, end, (unsigned long)metWindow);
  fflush(stdout);
  (void)child;
  XCloseDisplay(dpy);
  return metAt >= 0 || (!untilMap && !untilUnmap && !untilTitle) ? 0 : 1;
}
