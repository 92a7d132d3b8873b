// The grey levels of a picture become shades of one tint. The tint may exceed 1 per channel,
// so bright greys saturate towards white-tinted highlights: the colour buffer's fixed-point
// conversion clamps them, as an explicit clamp would, and the software GL then keeps its fast
// path (a clamp here costs it about 5 ms a full-screen frame).
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform vec3 u_color;

void main()
{
    vec4 c = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey * u_color, c.a);
}
