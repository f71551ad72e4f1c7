// The quiz as a pupil sees it: the page zorvi_atelier_page writes, in a frame of its own from a
// blob: address, at a phone's size or a desktop's (drawn smaller to fit the column), where answers
// can be tried. A quiz that cannot be made yet says why instead.

const kSizes = {phone: {width: 390, height: 740}, desktop: {width: 1280, height: 860}};

export class Preview {
  // `root`: the preview's section, with its frame, its size buttons and its status.
  constructor(root) {
    this.root = root;
    this.window = root.ownerDocument.defaultView;
    this.frame = root.querySelector('iframe');
    this.holder = root.querySelector('.preview-holder');
    this.status = root.querySelector('.preview-status');
    this.url = '';
    this.size = 'phone';
    root.addEventListener('click', (event) => {
      const button = event.target.closest('button[data-size]');
      if (button) this.setSize(button.dataset.size);
    });
    this.window.addEventListener('resize', () => this.fit());
    this.setSize('phone');
  }

  setSize(size) {
    this.size = size;
    for (const button of this.root.querySelectorAll('button[data-size]')) {
      button.setAttribute('aria-pressed', String(button.dataset.size === size));
    }
    this.fit();
  }

  // The frame keeps the size it shows the quiz at; a column narrower than that draws it smaller.
  fit() {
    const {width, height} = kSizes[this.size];
    const room = this.holder.parentElement.clientWidth || width;
    const scale = Math.min(1, room / width);
    this.frame.style.width = `${width}px`;
    this.frame.style.height = `${height}px`;
    this.frame.style.transform = scale < 1 ? `scale(${scale})` : '';
    this.holder.style.width = `${Math.floor(width * scale)}px`;
    this.holder.style.height = `${Math.ceil(height * scale)}px`;
  }

  // `made`: {made, messages, bytes} of zorvi_atelier_page; `why`, its messages as the page shows them.
  show(made, why) {
    if (!made.made) {
      this.status.textContent = `L'aperçu attend que la page du quiz puisse être faite :\n${why}`;
      return;
    }
    const old = this.url;
    this.url = this.window.URL.createObjectURL(new this.window.Blob([made.bytes], {type: 'text/html'}));
    this.frame.src = this.url;
    if (old) this.window.URL.revokeObjectURL(old);
    this.status.textContent = 'L\'aperçu montre le quiz tel qu\'il est.';
    this.fit();
  }
}
